#pragma once

// Creates the windows that live for the whole run and runs the event loop.
int runVorn();
