// Lets the event loop run pending events during a long computation on the GUI thread.
#pragma once

void processMessages();
