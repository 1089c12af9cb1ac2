/*
 * Empties every group of the shell's device list, when it has one.
 */
#include "server/ui/ShellPort.h"

#include "toolkit/ui/GroupBar.h"

namespace izleme {

void ShellPort::clearDeviceList() {
    if (GroupBar* devices = deviceList()) devices->clearAllEntries();
}

}  // namespace izleme
