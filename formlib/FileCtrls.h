// The drive box and the directory tree of the directory chooser.
#pragma once

#include <string>

#include "Controls.h"
#include "OwnerDrawListBox.h"

namespace formlib {

// Lists the computer's drives. Its drive is the letter of the chosen entry (upper case with
// tcUpperCase). Choosing an entry, or SetDrive with another letter (or while no entry is chosen),
// selects the matching entry and runs OnChange; SetDrive with its own letter does nothing.
class TDriveComboBox : public TWinControl {
public:
    TDriveComboBox() { color_ = clWindow; }
    TTextCase TextCase = TTextCase::tcLowerCase;
    char Drive() const { return drive_; }  // 0 while no entry is chosen
    void SetDrive(char letter);
    TNotifyEvent OnChange;

    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

protected:
    void CreateHandle() override;
    void HandleCommand(WORD notifyCode) override;
    void FormShowing() override { EnsureFilled(); }

private:
    // Asking every drive for its volume name is slow, so a box on a hidden form fills when first needed.
    void EnsureFilled();
    void FillDrives();
    int FindEntry(char letter) const;
    char Cased(char letter) const;

    char drive_ = 0;
    bool filled_ = false;
};

// The directory tree of one drive: the path from the root down to the directory, then its
// sub-directories. Opening an entry (double-click, or Enter) enters it.
// SetDirectory: an empty text, or one equal to the current directory (compared as file names),
// does nothing. Otherwise the text is resolved (a letter and a colon mean that drive's current
// directory), the directory becomes the process's current directory, the list adopts the current
// directory as the platform reports it, refills and runs OnChange. A directory that cannot be entered
// throws EInOutError and leaves the list and the process's current directory as they were. A text
// whose last element is an existing file or holds "*" or "?" enters the directory part alone.
class TDirectoryListBox : public TOwnerDrawListBox {
public:
    const std::string& Directory() const { return directory_; }
    void SetDirectory(const std::string& directory);
    char Drive() const { return directory_.empty() ? 0 : directory_[0]; }
    // Another letter (compared without regard to case) sets the directory to "X:".
    void SetDrive(char letter);
    TNotifyEvent OnChange;

    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

protected:
    void CreateHandle() override;
    void HandleCommand(WORD notifyCode) override;
    bool ListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void DrawLine(HDC dc, const RECT& line, int index, bool selected) const override;

private:
    void Fill();
    // The full path of a line: one of the path from the root down, or a sub-directory.
    std::string LinePath(int index) const;
    void OpenLine(int index);

    std::string directory_;
};

}  // namespace formlib
