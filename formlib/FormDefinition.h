// Form definitions: one small text file per form, compiled into the program as an RCDATA resource
// named after the form class in upper case, read when the form is created. The parser is plain C++
// (no Win32) and produces a tree of nodes that the form builder turns into controls.
//
// Format, one item per line, indentation free, "#" starts a comment line:
//
//   form TSetupExit                         the root: "form" and the class name
//     Caption = "Exit Setup"                a property: Name = value(s)
//     BorderStyle = bsDialog
//     BorderIcons = biSystemMenu            a set: identifiers separated by blanks; [] is empty
//     ClientWidth = 317
//     FontName = "MS Sans Serif"
//     OnCreate = FormCreate                 an event: bound to the handler of that name
//     label Confirmlbl                      a child: kind and name, up to its "end"
//       Left = 16
//       Caption = "Line one\n\rline two"    strings: double quotes; \n \r \t \\ \" escapes
//     end
//   end
//
// Values: integers (optionally negative), strings, identifiers (enumerators, true, false, colour
// names, handler names) and $BBGGRR hexadecimal colours. A property may take several values
// (a set, or Lines of a memo given as one string per "Line = ..." line, which appends).
//
// Kinds: form, button, label, edit, memo, checklistbox, groupbox, radiobutton, panel, image,
// pagecontrol, tabsheet, gauge, drivecombobox, directorylistbox. A tab sheet's parent is a page
// control. Properties common to all: Left, Top, Width, Height, Align, Visible, Enabled, Caption,
// Color, FontName, FontHeight, FontBold, FontColor, Tag; every kind but the form, the label and the
// image also takes TabOrder, OnEnter and OnExit. Each kind reads its own properties, enumerations
// through a table of their names (TNamedValue). The builder refuses an unknown kind, property,
// field or handler, or a duplicate name, with EFormDefinitionError naming the form and the line:
// "Form TSetupExit, line 12: unknown property 'Captoin'".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Controls.h"

namespace formlib {

struct TDefValue {
    enum class Kind { Integer, String, Identifier };
    Kind kind = Kind::Identifier;
    long long integer = 0;
    std::string text;  // the string's bytes, or the identifier
};

struct TDefProperty {
    std::string name;
    std::vector<TDefValue> values;  // an empty set "[]" gives no values
    int line = 0;
};

struct TDefNode {
    std::string kind;  // "form", "button", ...
    std::string name;  // the control's name; for the form, its class name
    int line = 0;
    std::vector<TDefProperty> properties;
    std::vector<TDefNode> children;
};

// What a control needs from the builder to apply one property: checked values and references
// resolved by name. Each accessor throws EFormDefinitionError naming the form and the property's line.
class TDefContext {
public:
    virtual ~TDefContext() = default;
    virtual long long Integer(const TDefProperty& property) = 0;
    virtual std::string String(const TDefProperty& property) = 0;
    virtual bool Boolean(const TDefProperty& property) = 0;
    virtual std::string Identifier(const TDefProperty& property) = 0;
    virtual std::vector<std::string> Identifiers(const TDefProperty& property) = 0;  // a set
    virtual TColor Color(const TDefProperty& property) = 0;
    virtual TNotifyEvent NotifyHandler(const TDefProperty& property) = 0;
    virtual TCloseQueryEvent CloseQueryHandler(const TDefProperty& property) = 0;
    // Another control of the same form, by name (it may stand later in the definition).
    virtual TControl* Control(const TDefProperty& property) = 0;
    [[noreturn]] virtual void Fail(const TDefProperty& property, const std::string& message) = 0;
};

// One name that a property's value may take, and the value it stands for.
template <class T>
struct TNamedValue {
    const char* name;
    T value;
};

// The entry of the table with that name, or nullptr.
template <class T, std::size_t N>
const T* FindNamedValue(const TNamedValue<T> (&table)[N], const std::string& name) {
    for (const TNamedValue<T>& entry : table) {
        if (name == entry.name) return &entry.value;
    }
    return nullptr;
}

// The value that a name of the property stands for; any other name fails the property.
template <class T, std::size_t N>
T NamedValue(const TNamedValue<T> (&table)[N], const std::string& name, const TDefProperty& property,
             TDefContext& context) {
    const T* value = FindNamedValue(table, name);
    if (value == nullptr)
        context.Fail(property, "unknown value '" + name + "' of property '" + property.name + "'");
    return *value;
}

// The value that the property's one identifier stands for.
template <class T, std::size_t N>
T IdentifierValue(const TNamedValue<T> (&table)[N], const TDefProperty& property, TDefContext& context) {
    return NamedValue(table, context.Identifier(property), property, context);
}

// Parses a definition; formName names it in errors. Throws EFormDefinitionError on a syntax error.
TDefNode ParseFormDefinition(const std::string& text, const std::string& formName);

}  // namespace formlib
