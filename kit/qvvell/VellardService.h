// The Quorvanta Vellard as a Windows service: it reports running until the service manager stops it.
#pragma once

namespace qvvell {

// Runs the service dispatcher; false when the program was not started by the service manager.
bool RunAsService();

}  // namespace qvvell
