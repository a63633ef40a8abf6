#pragma once

// Tells the desktop that file associations changed, so icons and open-with
// choices are refreshed at once. Reports nothing.
void notifyAssociationsChanged();
