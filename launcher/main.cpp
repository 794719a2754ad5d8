/*
 * Entry point: hands argc and argv to Launcher::run and returns its code.
 */
#include "launcher/launcherapp.h"

int main(int argc, char *argv[])
{
    return Launcher::run(argc, argv);
}
