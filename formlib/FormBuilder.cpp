// The form builder: turns a parsed definition into the form's controls in three passes (objects,
// properties, windows) and binds the form class's fields.
#include "FormBuilder.h"

#include <functional>
#include <map>
#include <set>

#include "ExtCtrls.h"
#include "FileCtrls.h"
#include "StdCtrls.h"

namespace formlib {

namespace {

using TFactory = std::function<std::unique_ptr<TControl>()>;

template <class T>
TFactory Make() {
    // Each call of the factory default-constructs a new control of its kind.
    return [] { return std::make_unique<T>(); };
}

const std::map<std::string, TFactory>& Factories() {
    // Keyed by the kind word of a definition node. The function-local static is built on the first
    // call.
    static const std::map<std::string, TFactory> factories{
        {"button", Make<TButton>()},
        {"label", Make<TLabel>()},
        {"edit", Make<TEdit>()},
        {"memo", Make<TMemo>()},
        {"checklistbox", Make<TCheckListBox>()},
        {"groupbox", Make<TGroupBox>()},
        {"radiobutton", Make<TRadioButton>()},
        {"panel", Make<TPanel>()},
        {"image", Make<TImage>()},
        {"pagecontrol", Make<TPageControl>()},
        {"tabsheet", Make<TTabSheet>()},
        {"gauge", Make<TGauge>()},
        {"drivecombobox", Make<TDriveComboBox>()},
        {"directorylistbox", Make<TDirectoryListBox>()},
    };
    return factories;
}

// Both the lower-case and the capitalised spelling are accepted; anything else fails.
const TNamedValue<bool> kBooleanNames[] = {
    {"true", true},
    {"True", true},
    {"false", false},
    {"False", false},
};

const TNamedValue<TColor> kColorNames[] = {
    {"clBlack", clBlack},
    {"clMaroon", 0x000080},
    {"clGreen", clGreen},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", clTeal},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", clWhite},
    {"clBtnFace", clBtnFace},
    {"clBtnText", clSystemColor | COLOR_BTNTEXT},
    {"clBtnShadow", clSystemColor | COLOR_BTNSHADOW},
    {"clBtnHighlight", clSystemColor | COLOR_BTNHIGHLIGHT},
    {"clWindow", clWindow},
    {"clWindowText", clSystemColor | COLOR_WINDOWTEXT},
    {"clActiveBorder", clActiveBorder},
    {"clHighlight", clSystemColor | COLOR_HIGHLIGHT},
    {"clHighlightText", clSystemColor | COLOR_HIGHLIGHTTEXT},
    {"clGrayText", clSystemColor | COLOR_GRAYTEXT},
};

}  // namespace

TFormBuilder::TFormBuilder(TForm& form, const TBinder& binder) : form_(form), binder_(binder) {}

// The passes must run in this order. Every object exists before any property is applied, so a
// property can name a control defined later in the text. Windows are created with all properties
// in place, and fields are bound last.
void TFormBuilder::Build(const std::string& definition, const std::string& nameForErrors) {
    TDefNode root = ParseFormDefinition(definition, nameForErrors);
    formName_ = root.name;
    form_.SetName(root.name);

    // The root node is the form itself, so no object is created for it.
    CreateObjects(root, nullptr, &form_);
    ApplyProperties();
    form_.CreateWindows();
    BindFields(root);
}

void TFormBuilder::CreateObjects(const TDefNode& node, TWinControl* parent, TControl* control) {
    if (parent != nullptr) {
        if (node.kind == "tabsheet" && dynamic_cast<TPageControl*>(parent) == nullptr) {
            FailAt(node.line, "tab sheet '" + node.name + "' must stand in a page control");
        }
        // Names must be unique and differ from the form's name, because properties and fields find
        // controls through byName_.
        if (byName_.count(node.name) != 0 || node.name == formName_) {
            FailAt(node.line, "duplicate name '" + node.name + "'");
        }
        auto factory = Factories().find(node.kind);
        if (factory == Factories().end()) FailAt(node.line, "unknown kind '" + node.kind + "'");
        // The form's owned_ list keeps the object alive; byName_ and nodes_ hold plain pointers to
        // it.
        std::unique_ptr<TControl> created = factory->second();
        control = created.get();
        control->SetName(node.name);
        parent->AddControl(control);
        if (auto* sheet = dynamic_cast<TTabSheet*>(control)) {
            // Sheets are registered in definition order, which becomes the page order.
            static_cast<TPageControl*>(parent)->AddPage(sheet);
        }
        form_.owned_.push_back(std::move(created));
        byName_[node.name] = control;
    }
    // nodes_ holds every node in pre-order, parents before children. Properties are applied and
    // fields bound in that order.
    nodes_.push_back({&node, control});
    if (node.children.empty()) return;
    // Only a node with children must be a window control of one of these kinds; a leaf of any kind
    // passes.
    static const std::set<std::string> containers{"form", "panel", "groupbox", "pagecontrol", "tabsheet"};
    auto* container = dynamic_cast<TWinControl*>(control);
    if (container == nullptr || containers.count(node.kind) == 0) {
        FailAt(node.children.front().line, "'" + node.name + "' cannot hold controls");
    }
    for (const TDefNode& child : node.children) {
        // Together with the check above, this makes page controls and tab sheets accept only each
        // other.
        if (node.kind == "pagecontrol" && child.kind != "tabsheet") {
            FailAt(child.line, "page control '" + node.name + "' holds only tab sheets");
        }
        CreateObjects(child, container, nullptr);
    }
}

void TFormBuilder::ApplyProperties() {
    for (auto& [node, control] : nodes_) {
        for (const TDefProperty& property : node->properties) {
            // A control returns false for a property name it does not know. The first failure ends
            // the build with that property's line.
            if (!control->ApplyProperty(property, *this)) {
                Fail(property, "unknown property '" + property.name + "'");
            }
        }
    }
}

void TFormBuilder::BindFields(const TDefNode& root) {
    for (auto& [node, control] : nodes_) {
        // The form itself is never bound, and nodes the binder has no field for are skipped.
        if (control == &form_ || !binder_.HasField(node->name)) continue;
        if (!binder_.BindField(node->name, control)) {
            FailAt(node->line, "field '" + node->name + "' does not take a " + node->kind);
        }
    }
    // Binding checks each field's type; this loop checks that every declared field got a control.
    for (const std::string& field : binder_.FieldNames()) {
        if (byName_.count(field) == 0) FailAt(root.line, "no control for field '" + field + "'");
    }
}

const TDefValue& TFormBuilder::Single(const TDefProperty& property, TDefValue::Kind kind, const char* what) {
    // Requires exactly one value of the given kind. Two numbers, or a string where a number is
    // wanted, both fail.
    if (property.values.size() != 1 || property.values.front().kind != kind) {
        Fail(property, "property '" + property.name + "' takes " + what);
    }
    return property.values.front();
}

long long TFormBuilder::Integer(const TDefProperty& property) {
    return Single(property, TDefValue::Kind::Integer, "a number").integer;
}

std::string TFormBuilder::String(const TDefProperty& property) {
    return Single(property, TDefValue::Kind::String, "a string").text;
}

bool TFormBuilder::Boolean(const TDefProperty& property) {
    const std::string& value = Single(property, TDefValue::Kind::Identifier, "true or false").text;
    // Any identifier other than true, True, false or False fails.
    if (const bool* named = FindNamedValue(kBooleanNames, value)) return *named;
    FailAt(property.line, "property '" + property.name + "' takes true or false");
}

std::string TFormBuilder::Identifier(const TDefProperty& property) {
    return Single(property, TDefValue::Kind::Identifier, "a name").text;
}

std::vector<std::string> TFormBuilder::Identifiers(const TDefProperty& property) {
    // Takes any number of names; no values give an empty list.
    std::vector<std::string> names;
    for (const TDefValue& value : property.values) {
        if (value.kind != TDefValue::Kind::Identifier)
            Fail(property, "property '" + property.name + "' takes names");
        names.push_back(value.text);
    }
    return names;
}

TColor TFormBuilder::Color(const TDefProperty& property) {
    if (property.values.size() == 1) {
        const TDefValue& value = property.values.front();
        // A number from 0 to 0xFFFFFF is taken as it is. A negative or larger number, a string or
        // a list fails as not a colour.
        if (value.kind == TDefValue::Kind::Integer && value.integer >= 0 && value.integer <= 0xFFFFFF) {
            return static_cast<TColor>(value.integer);
        }
        if (value.kind == TDefValue::Kind::Identifier) {
            if (const TColor* color = FindNamedValue(kColorNames, value.text)) return *color;
            Fail(property, "unknown colour '" + value.text + "'");
        }
    }
    FailAt(property.line, "property '" + property.name + "' takes a colour");
}

TNotifyEvent TFormBuilder::NotifyHandler(const TDefProperty& property) {
    std::string name = Single(property, TDefValue::Kind::Identifier, "a handler name").text;
    // A definition can name only handlers that the binder holds under that name.
    const TNotifyEvent* handler = binder_.FindNotify(name);
    if (handler == nullptr) Fail(property, "unknown handler '" + name + "'");
    return *handler;
}

TCloseQueryEvent TFormBuilder::CloseQueryHandler(const TDefProperty& property) {
    std::string name = Single(property, TDefValue::Kind::Identifier, "a handler name").text;
    const TCloseQueryEvent* handler = binder_.FindCloseQuery(name);
    if (handler == nullptr) Fail(property, "unknown handler '" + name + "'");
    return *handler;
}

TControl* TFormBuilder::Control(const TDefProperty& property) {
    std::string name = Single(property, TDefValue::Kind::Identifier, "a control name").text;
    // Only controls created in the first pass can be found; the form itself is not in byName_.
    auto found = byName_.find(name);
    if (found == byName_.end()) Fail(property, "unknown control '" + name + "'");
    return found->second;
}

void TFormBuilder::Fail(const TDefProperty& property, const std::string& message) {
    FailAt(property.line, message);
}

void TFormBuilder::FailAt(int line, const std::string& message) const {
    throw EFormDefinitionError("Form " + formName_ + ", line " + std::to_string(line) + ": " + message);
}

// ---- TBinder ----

bool TBinder::BindField(const std::string& name, TControl* control) const {
    auto found = fields_.find(name);
    // False when the field is unknown or its binding function refuses the control.
    return found != fields_.end() && found->second(control);
}

std::vector<std::string> TBinder::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fields_) names.push_back(entry.first);
    return names;
}

const TNotifyEvent* TBinder::FindNotify(const std::string& name) const {
    auto found = notify_.find(name);
    return found == notify_.end() ? nullptr : &found->second;
}

const TCloseQueryEvent* TBinder::FindCloseQuery(const std::string& name) const {
    auto found = closeQuery_.find(name);
    return found == closeQuery_.end() ? nullptr : &found->second;
}

// ---- TForm: building ----

void TForm::BuildFromText(const std::string& definition, const TBinder& binder) {
    // Until the definition supplies its own name, errors are labelled with the form's current
    // name, or "(unnamed)".
    TFormBuilder(*this, binder).Build(definition, Name().empty() ? "(unnamed)" : Name());
}

void TForm::BuildFromResource(const std::string& resourceName, const TBinder& binder) {
    HMODULE module = GetModuleHandleA(nullptr);
    // A missing resource, a failed load and a failed lock all give the same error.
    HRSRC resource = FindResourceA(module, resourceName.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
    HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        throw EFormDefinitionError("Form " + resourceName + ": no form definition resource");
    }
    // The resource data is not terminated, so its size sets the length of the text.
    std::string text(static_cast<const char*>(data), SizeofResource(module, resource));
    TFormBuilder(*this, binder).Build(text, resourceName);
}

}  // namespace formlib
