#include "InstallMessageText.h"

#include <cstring>

std::string InstallMessageText(TInstallOptions Options, std::int32_t Code, const char* Detail) {
    // One byte more than the engine is told about keeps a 300-character text terminated.
    std::string text(MessageBufferSize + 1, '\0');
    qvs_install_get_message(Options, Code, text.data(), MessageBufferSize);
    text.resize(std::strlen(text.c_str()));
    if (Detail != nullptr && Detail[0] != '\0') {
        text += "\n\r";
        text += Detail;
    }
    return text;
}
