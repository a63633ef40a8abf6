#include "AssociationNotifier.h"
#include <windows.h>
#include <shlobj.h>

void notifyAssociationsChanged()
{
    // SHCNE_ASSOCCHANGED, SHCNF_DWORD | SHCNF_FLUSH: no items, wait for delivery.
    SHChangeNotify(0x08000000, 0x1003, nullptr, nullptr);
}
