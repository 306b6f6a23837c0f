/*
 * Turns a content-bound operation into the application's quit request and registers it by name.
 */
#include "menu/AR_UI.h"

#include "platform/engine/reflect.h"

using namespace platform;

void AR_UI::ExitApplication() { Application::Quit(); }

REFLECT(AR_UI) { reflect<AR_UI>("AR_UI").base<Behaviour>().op("ExitApplication", &AR_UI::ExitApplication); }
