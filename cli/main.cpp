// tramlo-cli: the conversion and the viewer for scripted use.
#include <cstdio>

int main() {
    std::puts("tramlo-cli: not available yet");
    return 2;
}
