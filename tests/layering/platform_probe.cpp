// Must not compile as a computation file: a dialog of the platform layer.
#include "platform/dialogs.h"
