#include "shell/fontwarmup.h"
#include "shell/form1.h"
#include "shell/windowsystem.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The font configuration is read while Qt starts up, instead of at the first text.
    shell::FontWarmUp fontWarmUp;
    shell::WindowSystemCheck windowSystem(argc, argv);
    QApplication app(argc, argv);
    windowSystem.passed();
    fontWarmUp.finish();
    shell::setUpApplication();
    shell::Form1 form1;
    form1.show();
    return app.exec();
}
