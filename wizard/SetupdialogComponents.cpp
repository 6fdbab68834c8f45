// The component page: ticks, description, destination path and the two space figures.
#include <string>

#include "SetupDirBox.h"
#include "SetupMsgs.h"
#include "Setupdialog.h"

namespace {

// The component list has one line per catalogue component.
constexpr int ComponentLines = static_cast<int>(ComponentCount);

}  // namespace

void TSetupDialogFrm::ComponentListClick(formlib::TObject*) {
    UpdateNextButton();
    const int selected = ComponentList->ItemIndex();
    if (selected >= 0 && selected < ComponentLines)
        ComponentDescText->SetCaption(ComponentDescriptions[selected]);
    ShowRequiredSpace();
}

void TSetupDialogFrm::UpdateNextButton() {
    int ticked = 0;
    for (int i = 0; i < ComponentLines; ++i)
        if (ComponentList->Checked(i))
            ++ticked;
    next->SetEnabled(ticked >= 1);
}

void TSetupDialogFrm::ShowRequiredSpace() {
    // The sum wraps like the signed 32-bit figure it is shown as.
    std::uint32_t sum = 0;
    for (int i = 0; i < ComponentLines; ++i)
        if (ComponentList->Checked(i))
            sum += static_cast<std::uint32_t>(ComponentSizes[i]);
    ComponentReqSizeLbl->SetCaption(std::to_string(static_cast<std::int32_t>(sum)));
}

void TSetupDialogFrm::BrowseBtnClick(formlib::TObject*) {
    if (ComponentDestPath->Text().empty())
        ComponentDestPath->SetText(FDestDir.get());
    SetupDirFrm->ShowModal();
}

void TSetupDialogFrm::ComponentDestPathChange(formlib::TObject* Sender) {
    auto* edit = dynamic_cast<formlib::TEdit*>(Sender);
    if (edit == nullptr)
        return;
    const std::string text = edit->Text();
    if (text.empty()) {
        next->SetEnabled(false);
        return;
    }
    next->SetEnabled(true);
    CopyToPathBuffer(FDestDir.get(), text);
    ShowAvailableSpace(FDestDir.get());
}

void TSetupDialogFrm::rbShortcutsOnlyClick(formlib::TObject*) {
    rbInstallToDisk->SetChecked(false);
    bDocsDestBrowse->SetEnabled(false);
    ebDocsDestination->SetEnabled(false);
    lbAvSpaceNum->SetEnabled(false);
    lbReqSpaceNum->SetEnabled(false);
}

void TSetupDialogFrm::rbInstallToDiskClick(formlib::TObject*) {
    rbShortcutsOnly->SetChecked(false);
    bDocsDestBrowse->SetEnabled(true);
    ebDocsDestination->SetEnabled(true);
    lbAvSpaceNum->SetEnabled(true);
    lbReqSpaceNum->SetEnabled(true);
}
