#include "menu/ExitApp.h"

using namespace platform;

void ExitApp::OnClickExitApp() { Application::Quit(); }

REFLECT(ExitApp) { reflect<ExitApp>("ExitApp").base<Behaviour>().op("OnClickExitApp", &ExitApp::OnClickExitApp); }
