// The field of a period in days (a notice period, a rate change notice period): it takes
// MinNoticeDays to MaxNoticeDays when the lender saves, and shows the period a record holds as
// it is, also one outside that range from a file of an earlier release, so that Save never
// writes a period the lender did not type; Save then names the field and the range it takes.
#pragma once

#include <cstdint>

namespace duebell {

class TExSpinEdit;

void TakeNoticeDays(TExSpinEdit& field);
// Shows a stored period, quietly as the window's binding fills its fields.
void ShowStoredDays(TExSpinEdit& field, std::int32_t days);

} // namespace duebell
