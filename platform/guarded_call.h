#pragma once
// Runs event-handler code so that no exception reaches GTK: a failure that
// escapes goes to the standard error report instead.

#include <exception>

#include "files/quoting_failure.h"
#include "platform/application.h"

namespace vazivirire1 {

template <class Handler>
void RunGuarded(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& failure) {
    Application.HandleException(FailureMessage(failure));
  } catch (...) {
    Application.HandleException("Unknown exception");
  }
}

}  // namespace vazivirire1
