// Everything a form module needs.
#pragma once

#include "Application.h"
#include "Controls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FileCtrls.h"
#include "Forms.h"
#include "Graphics.h"
#include "StdCtrls.h"
#include "Types.h"
