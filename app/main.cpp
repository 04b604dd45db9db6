/*
 * Hands the command line to runGame(), whose result is the exit code.
 */
#include "app/game_app.h"

int main(int argc, char** argv) { return ember::app::runGame(argc, argv); }
