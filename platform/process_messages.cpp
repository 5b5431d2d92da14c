// The pending-events pump, which a conversion run calls after every line.

#include <gtk/gtk.h>

#include "platform/application.h"

namespace vazivirire1 {

void TApplication::ProcessMessages() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

}  // namespace vazivirire1
