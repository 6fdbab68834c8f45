// The Quorvanta Vellard started as a plain program: a hidden window that lives until it is closed.
#pragma once

namespace qvvell {

int RunInBackground();

}  // namespace qvvell
