// The program entry point: everything happens in the front end's main flow,
// which ends the process with the run's exit code.

#include "driver.h"

int main(int argc, char** argv) { vexa::runFrontEnd(argc, argv); }
