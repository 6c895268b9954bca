#pragma once
// The GUI application a fuzz target needs where it lays out or draws text: fonts exist only
// beside one. The offscreen platform needs no display. Made once, before the libraries start, so
// that their start-up finds it and maps the template fonts to installed faces.
#include <QGuiApplication>

#include <cstdlib>
#include <memory>

inline void qvxFuzzStartGuiApplication()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}
