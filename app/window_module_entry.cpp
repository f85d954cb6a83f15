// The window module's one export: its windowed run, named so the executable can find it.
#include "app/window_module.h"
#include "app/window_run.h"

extern "C" __attribute__((visibility("default"))) const app::WindowModule vantrova_window_module{VT_VERSION,
                                                                                                &app::runWindowed};
