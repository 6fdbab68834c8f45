// Basic types of the form library: modal results, colours, alignment and the library's exceptions.
#pragma once

#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace formlib {

// Modal results of forms and message dialogs.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;

// A colour: a COLORREF, or a system colour (clBtnFace and the like) encoded with the high bit set.
using TColor = std::uint32_t;
constexpr TColor clSystemColor = 0x80000000u;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clTeal = 0x808000;
constexpr TColor clBtnFace = clSystemColor | COLOR_BTNFACE;
constexpr TColor clWindow = clSystemColor | COLOR_WINDOW;
constexpr TColor clActiveBorder = clSystemColor | COLOR_ACTIVEBORDER;
COLORREF ColorToRGB(TColor color);

enum class TAlign { alNone, alClient };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TBorderStyle { bsNone, bsSingle, bsDialog };
// Caption buttons of a form; an empty set is "no border icons".
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
enum class TPosition { poDesigned, poDefault, poScreenCenter };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TBevelCut { bvNone, bvLowered, bvRaised };
enum class TScrollStyle { ssNone, ssVertical, ssHorizontal, ssBoth };
enum class TTextCase { tcLowerCase, tcUpperCase };

// The run time's I/O error: a file or directory could not be opened, read or entered.
class EInOutError : public std::runtime_error {
public:
    EInOutError(const std::string& message, DWORD errorCode)
        : std::runtime_error(message), ErrorCode(errorCode) {}
    DWORD ErrorCode;
};

// A form definition that cannot be read or bound: names the form and the line.
class EFormDefinitionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace formlib
