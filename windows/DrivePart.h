// The drive part of a destination path, as the chooser and the wizard's Install check test it.
#pragma once

#include <string>

// "X:" when the second character is a colon; for a path that begins with two backslashes, the
// server and share part (the text before the second backslash after them, or the whole path when
// there is none); otherwise empty, which stands for the current drive.
std::string DrivePart(const std::string& path);
