// Imports the six engine functions the way the setup program does; the export check reads its
// import table and never runs it.
#include "QVInstall.h"

int main() {
    TInstallOptions options = 0;
    char buffer[PathBufferSize] = {};
    int result = qvs_install_get_info(InfoDestination, 0, buffer, PathBufferSize);
    result += qvs_install_clear_options(&options);
    result += qvs_install_set_option(&options, 1001);
    result += qvs_install_precheck(options, buffer, buffer);
    result += qvs_install_execute(options, buffer, buffer, nullptr, 0, nullptr, 0, buffer);
    result += qvs_install_get_message(options, result, buffer, PathBufferSize);
    return result;
}
