// Placeholder forge entry; replaced by the real asset forge.
#include <cstdio>
int main() { return 0; }
