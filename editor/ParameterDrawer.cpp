#include "editor/ParameterDrawer.h"
