// The application object a headless mode needs for fonts and painting, also
// on a machine without a display (the "offscreen" platform is then used).
#pragma once

#include <QGuiApplication>

#include <memory>

namespace gbx {

// A new application when none exists yet, else nothing (the running one serves).
std::unique_ptr<QGuiApplication> HeadlessGuiApplication();

} // namespace gbx
