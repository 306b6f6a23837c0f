/*
 * Passes a bound click on to the application's quit request and registers the operation.
 */
#include "menu/ExitApp.h"

#include "platform/engine/reflect.h"

using namespace platform;

void ExitApp::OnClickExitApp() { Application::Quit(); }

REFLECT(ExitApp) { reflect<ExitApp>("ExitApp").base<Behaviour>().op("OnClickExitApp", &ExitApp::OnClickExitApp); }
