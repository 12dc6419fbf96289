// The program's entry: the platform runs the game's Main on the game thread.
#include "platform.h"

void Main();

int main(int argc, char** argv) { return PlatformRun(argc, argv, &Main); }
