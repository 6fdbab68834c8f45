// The form builder (internal to the library): the three passes from a definition to a bound form,
// and the definition context through which each control reads its property values.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "FormDefinition.h"
#include "Forms.h"

namespace formlib {

class TFormBuilder : public TDefContext {
public:
    TFormBuilder(TForm& form, const TBinder& binder);
    // Builds the form; throws EFormDefinitionError naming the form and the line.
    void Build(const std::string& definition, const std::string& nameForErrors);

    long long Integer(const TDefProperty& property) override;
    std::string String(const TDefProperty& property) override;
    bool Boolean(const TDefProperty& property) override;
    std::string Identifier(const TDefProperty& property) override;
    std::vector<std::string> Identifiers(const TDefProperty& property) override;
    TColor Color(const TDefProperty& property) override;
    TNotifyEvent NotifyHandler(const TDefProperty& property) override;
    TCloseQueryEvent CloseQueryHandler(const TDefProperty& property) override;
    TControl* Control(const TDefProperty& property) override;
    [[noreturn]] void Fail(const TDefProperty& property, const std::string& message) override;

private:
    void CreateObjects(const TDefNode& node, TWinControl* parent, TControl* control);
    void ApplyProperties();
    void BindFields(const TDefNode& root);
    const TDefValue& Single(const TDefProperty& property, TDefValue::Kind kind, const char* what);
    [[noreturn]] void FailAt(int line, const std::string& message) const;

    struct TNodeControl {
        const TDefNode* node;
        TControl* control;
    };
    TForm& form_;
    const TBinder& binder_;
    std::string formName_;
    std::map<std::string, TControl*> byName_;
    std::vector<TNodeControl> nodes_;  // definition order, the form first
};

}  // namespace formlib
