// The component page: ticks, description, destination path and the two space figures.
#include <string>
#include <vector>

#include "SetupDirBox.h"
#include "SetupMsgs.h"
#include "Setupdialog.h"

// Only the first ComponentCount rows are examined. Rows keep catalogue order because FormCreate
// adds ComponentNames in order, so a returned index selects from ComponentSizes, ComponentOptions
// and ComponentShortcuts alike.
std::vector<std::size_t> TickedComponents(const formlib::TCheckListBox& list) {
    std::vector<std::size_t> ticked;
    for (std::size_t i = 0; i < ComponentCount; ++i)
        if (list.Checked(static_cast<int>(i))) ticked.push_back(i);
    return ticked;
}

void TSetupDialogFrm::ComponentListClick(formlib::TObject*) {
    UpdateNextButton();
    ShowSelectedDescription();
    ShowRequiredSpace();
}

// ItemIndex is -1 when no row is selected, and an index beyond the catalogue is ignored; in both
// cases the description keeps its previous text.
void TSetupDialogFrm::ShowSelectedDescription() {
    const int selected = ComponentList->ItemIndex();
    if (selected >= 0 && static_cast<std::size_t>(selected) < ComponentCount)
        ComponentDescText->SetCaption(ComponentDescriptions[selected]);
}

// With nothing ticked, the page's Install button is disabled.
void TSetupDialogFrm::UpdateNextButton() { next->SetEnabled(!TickedComponents(*ComponentList).empty()); }

void TSetupDialogFrm::ShowRequiredSpace() {
    // The sum wraps like the signed 32-bit figure it is shown as.
    std::uint32_t sum = 0;
    for (const std::size_t i : TickedComponents(*ComponentList))
        sum += static_cast<std::uint32_t>(ComponentSizes[i]);
    ComponentReqSizeLbl->SetCaption(std::to_string(static_cast<std::int32_t>(sum)));
}

// An empty field is refilled with FDestDir first, so it is not blank while the directory dialog is
// open.
void TSetupDialogFrm::BrowseBtnClick(formlib::TObject*) {
    if (ComponentDestPath->Text().empty()) ComponentDestPath->SetText(FDestDir.get());
    SetupDirFrm->ShowModal();
}

// An emptied field only disables Next and leaves FDestDir at its last value. Any other text, cut
// to the buffer's size, becomes the destination, and the free space of its drive is shown.
void TSetupDialogFrm::ComponentDestPathChange(formlib::TObject* Sender) {
    auto* edit = dynamic_cast<formlib::TEdit*>(Sender);
    if (edit == nullptr) return;
    const std::string text = edit->Text();
    if (text.empty()) {
        next->SetEnabled(false);
        return;
    }
    next->SetEnabled(true);
    CopyToPathBuffer(FDestDir.get(), text);
    ShowAvailableSpace(FDestDir.get());
}

// Each radio handler unchecks its partner, because the two are switched by hand. Shortcuts only
// needs no destination, so the destination and space controls are disabled.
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
