/*
 * Hands the arguments to run_program and exits with its status.
 */
#include "app/Runner.h"

int main(int argc, char** argv) { return rebound::run_program(argc, argv); }
