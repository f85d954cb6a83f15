// The program each module is linked into, whole, with only the modules it may use
// (cmake/layers.cmake): it is built, never run.
int main() { return 0; }
