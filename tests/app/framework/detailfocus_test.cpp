// A record dialog opens with its first field focused, not a button: what the user types goes
// into the dialog at once, and a typed space never presses Save; a shortcut nothing answers to
// types nothing.
#include "app/framework/detailform.h"
#include "app/framework/shortcuttyping.h"
#include "examples/exampleclientdialog.h"
#include "support/qtapp.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace duebell {
namespace {

TEST(DetailDialogFocus, TheFirstFieldHasTheFocusWhenTheDialogOpens) {
    test::EnsureApplication();
    examples::TfmExampleClient dialog;
    dialog.show();
    ASSERT_NE(dialog.focusWidget(), nullptr);
    EXPECT_EQ(dialog.focusWidget()->objectName(), "edtClientCode");
    dialog.hide();

    // A field the dialog focused itself keeps the focus.
    dialog.findChild<QLineEdit*>("edtStreetName")->setFocus();
    dialog.show();
    EXPECT_EQ(dialog.focusWidget()->objectName(), "edtStreetName");
}

TEST(DetailDialogFocus, AShortcutNothingAnswersToTypesNothingIntoAField) {
    test::EnsureApplication();
    ShortcutTypingFilter filter;
    qApp->installEventFilter(&filter);
    examples::TfmExampleClient dialog;
    dialog.show();
    auto* street = dialog.findChild<QLineEdit*>("edtStreetName");
    street->setFocus();
    QTest::keyClick(street, Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(street, Qt::Key_Q, Qt::MetaModifier);
    EXPECT_EQ(street->text(), "");
    // AltGr (Ctrl with Alt) types a character on some keyboards; plain keys type as ever.
    QTest::keyClick(street, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(street, Qt::Key_R);
    EXPECT_EQ(street->text(), "qr");
    qApp->removeEventFilter(&filter);
}

} // namespace
} // namespace duebell
