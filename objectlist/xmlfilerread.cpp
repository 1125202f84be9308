// Reading an XML document into a record tree, one SAX event at a time.
#include "objectlist/exceptions.h"
#include "objectlist/numberformat.h"
#include "objectlist/textcase.h"
#include "objectlist/xmlfiler.h"
#include "objectlist/xmltext.h"

#include <cmath>

namespace duebell {

namespace {

// The element name that opens a record's implicit list explicitly.
constexpr std::string_view ImplicitListElementName = "TovObjectItemImplicitListUniqueID";
// The document element's node is never popped: its name matches no end tag.
constexpr std::string_view RootNodeName = "Root";

std::string PositionedMessage(const SaxError& position, const std::string& message) {
    return "Error at Line " + IntToStr(position.line) + " Column " + IntToStr(position.column) +
           ": " + message;
}

// Drops everything up to the last colon, because the reader passes names as written: "xsi:type"
// gives "type", "a:b:c" gives "c", and a name without a colon comes back whole.
std::string_view LocalName(std::string_view name) {
    const auto colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

} // namespace

// Keys are records of the tree being read and values the records they stand for; StartListRecord
// swaps an owner for its value, and CloseTopNode tests the keys.
void TTovObjectListFilerXML::SetStandIns(TTovStandIns standIns) {
    standIns_ = std::move(standIns);
}

// The whole parse runs inside this one step. Leftover state from an earlier read is reset first,
// so one filer can be read again.
void TTovObjectListFilerXML::BeginRead(bool& ok) {
    TTovObjectListFiler::BeginRead(ok);
    stack_.clear();
    collecting_ = false;
    closedStandIns_.clear();
    rootElementName_.clear();
    SaxError error;
    bool parsed = false;
    try {
        parsed = SaxReader::parse(*input_, *this, error);
    } catch (const Exception& e) {
        // By the time a handler's exception leaves parse, the reader has filled error with the
        // position of the event that raised it, so a refused value or key is reported where it
        // stands.
        throw Exception(PositionedMessage(error, e.message()));
    }
    if (!parsed)
        throw Exception(PositionedMessage(error, error.message));
    // This is reached only after a complete parse, because every failure leaves by an exception.
    ok = false;
}

// Routes each start tag by the top of the stack. Inside an ignored element everything is ignored,
// directly under a list it is a list record, and under a record it is a property.
void TTovObjectListFilerXML::startElement(std::string_view name, const SaxAttributes& attributes) {
    if (stack_.empty()) {
        // The document element maps to rootItem_ whatever it is called. Nodes are closed only
        // while more than one is on the stack, so this node stays to the end and rootItem_ gets no
        // AfterLoad here.
        rootElementName_.assign(name);
        stack_.push_back({std::string(RootNodeName), ntObject, rootItem_, nullptr, nullptr});
        return;
    }
    const TXMLNode& top = stack_.back();
    if (top.Item == nullptr && top.List == nullptr)
        PushIgnored(name);
    else if (top.List != nullptr)
        StartListRecord(name, attributes);
    else
        StartProperty(name, attributes);
}

// An item class that names its element accepts only that name, ignoring case, and skips other
// elements with their contents. One that names none accepts any element.
void TTovObjectListFilerXML::StartListRecord(std::string_view name,
                                             const SaxAttributes& attributes) {
    TTovObjectItemManager& itemClass = stack_.back().List->ItemClass();
    const std::string& itemName = itemClass.ListItemElementName();
    if (!itemName.empty() && !EqualsIgnoringCase(itemName, name)) {
        PushIgnored(name);
        return;
    }
    TTovObjectItem* owner = NearestRecord();
    // The nearest record may be a record of the fresh tree that stands in for the caller's; its
    // value is then the owner the new record gets.
    if (const auto standIn = standIns_.find(owner); standIn != standIns_.end())
        owner = standIn->second;
    std::unique_ptr<TTovObjectItem> record(itemClass.Create(owner));
    TTovObjectItem* created = record.get();
    // The node owns the new record in Pending until its end tag, so the list receives it with
    // every property set. If the parse stops first, the record is freed with the stack.
    stack_.push_back({std::string(name), ntObject, created, nullptr, std::move(record)});
    StoreAttributes(*created, attributes);
}

void TTovObjectListFilerXML::StartProperty(std::string_view name, const SaxAttributes& attributes) {
    TTovObjectItem& record = *stack_.back().Item;
    // A member buffer, so each element name is assigned into capacity already held rather than a
    // new string.
    nameScratch_.assign(name);
    const TTovPropInfo* prop =
        record.ItemManager().FindPropInfo(record.PropertyNameToElementName(nameScratch_));
    if (prop == nullptr) {
        if (TTovObjectList* implicitList = record.GetImplicitList()) {
            // An unknown element under a record with an implicit list is read as a record of that
            // list. A list node is pushed, the element starts a record in it, and endElement pops
            // the list node again after that record's end tag.
            PushList(record.GetImplicitListName(), implicitList, ntImplicitList);
            StartListRecord(name, attributes);
        } else {
            PushIgnored(name);
        }
        return;
    }
    if (prop->Kind() == TTovPropertyKind::Class) {
        TTovObject* object = prop->GetObject(record);
        if (prop->ObjectKind() == TTovObjectKind::ChildList && object != nullptr) {
            // The name ImplicitListElementName marks the node as the implicit list; any other name
            // gives an ordinary list node, which its own end tag closes.
            PushList(name, dynamic_cast<TTovObjectList*>(object),
                     EqualsIgnoringCase(name, ImplicitListElementName) ? ntImplicitList : ntList);
        } else if (prop->ObjectKind() == TTovObjectKind::SubRecord && object != nullptr) {
            auto* sub = dynamic_cast<TTovObjectItem*>(object);
            stack_.push_back({std::string(name), ntObject, sub, nullptr, nullptr});
            StoreAttributes(*sub, attributes);
        } else {
            // A list that was never created, or an object the record only points at: the
            // file cannot fill it.
            PushIgnored(name);
        }
        return;
    }
    // A simple property is not pushed. Its text is gathered across characters events until an end
    // tag with the same name, compared ignoring case, and attributes on its element go to the
    // owning record.
    collectedText_.clear();
    collecting_ = true;
    currentProp_ = prop;
    lastPropertyName_.assign(name);
    StoreAttributes(record, attributes);
}

// Text outside a simple property, such as indentation between tags, is dropped.
void TTovObjectListFilerXML::characters(std::string_view text) {
    if (collecting_)
        collectedText_.append(text);
}

// Every end tag counts toward progress: with progress set, calls come at 4096, 8192 and so on
// elements, with a total of 0. Well-formedness makes an ignored top node's end tag this one, so it
// is popped without comparing names.
void TTovObjectListFilerXML::endElement(std::string_view name) {
    constexpr std::size_t ElementsBetweenReports = 4096;
    if (progress_ && ++elementsRead_ % ElementsBetweenReports == 0)
        progress_(elementsRead_, 0);
    TXMLNode& top = stack_.back();
    if (top.Item == nullptr && top.List == nullptr) {
        stack_.pop_back();
    } else if (collecting_ && EqualsIgnoringCase(name, lastPropertyName_)) {
        collecting_ = false;
        StoreCollectedText(*NearestRecord());
    } else if (stack_.size() > 1 && name == top.NodeName) {
        CloseTopNode();
    }
    // Pops the list node pushed for an implicit record once that record is closed, so the next
    // unknown sibling pushes a fresh one.
    if (stack_.size() > 1 && stack_.back().NodeType == ntImplicitList)
        stack_.pop_back();
}

void TTovObjectListFilerXML::StoreCollectedText(TTovObjectItem& record) {
    // Dates in the form this store writes take a short cut to the same value (a TDate is a
    // whole day; with a time in the text it goes the general way, which drops the time).
    double date = 0.0;
    if (currentProp_->IsDateKind() && TryReadXmlDate(collectedText_, date) &&
        (currentProp_->FloatType() == TTovFloatType::DateTime || date == std::trunc(date))) {
        currentProp_->SetFloat(record, date);
        return;
    }
    // Any other text becomes a Variant for SetPropertyValue to convert. A value it refuses throws
    // out of the handler and becomes a positioned message in BeginRead. StartProperty clears the
    // text again before each property, so the date path needs no clear.
    record.SetPropertyValue(currentProp_, Variant(std::move(collectedText_)));
    collectedText_.clear();
}

void TTovObjectListFilerXML::CloseTopNode() {
    // Moved off first, so stack_.back() becomes the parent. This is called only with two or more
    // nodes, so a parent remains.
    TXMLNode node = std::move(stack_.back());
    stack_.pop_back();
    if (node.NodeType != ntObject)
        return; // the list's records are all in
    if (standIns_.count(node.Item) != 0)
        closedStandIns_.push_back(node.Item);
    else
        node.Item->AfterLoad();
    // Under a list, the Pending record is handed over; the header notes that an equal key refuses
    // the load here.
    if (TTovObjectList* list = stack_.back().List)
        list->Add(std::move(node.Pending));
}

void TTovObjectListFilerXML::PushList(std::string_view name, TTovObjectList* list,
                                      TTovObjectNodeType type) {
    stack_.push_back({std::string(name), type, nullptr, list, nullptr});
}

void TTovObjectListFilerXML::PushIgnored(std::string_view name) {
    stack_.push_back({std::string(name), ntObject, nullptr, nullptr, nullptr});
}

// Walks down from the top past list and ignored nodes; the root node holds rootItem_, so a record
// is found during a parse.
TTovObjectItem* TTovObjectListFilerXML::NearestRecord() const {
    for (auto node = stack_.rbegin(); node != stack_.rend(); ++node)
        if (node->NodeType == ntObject && node->Item != nullptr)
            return node->Item;
    return nullptr;
}

void TTovObjectListFilerXML::StoreAttributes(TTovObjectItem& record,
                                             const SaxAttributes& attributes) {
    // An attribute whose local name names a simple published property sets it; unknown names and
    // class properties are skipped. A later child element of the same name overrides it.
    for (const SaxAttribute& attribute : attributes) {
        const TTovPropInfo* prop = record.ItemManager().FindPropInfo(LocalName(attribute.name));
        if (prop != nullptr && prop->Kind() != TTovPropertyKind::Class)
            record.SetPropertyValue(prop, Variant(attribute.value));
    }
}

} // namespace duebell
