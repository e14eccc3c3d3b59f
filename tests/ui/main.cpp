// The window tests need one QApplication for the whole binary, on the offscreen
// platform unless the caller chose another.
#include "wendrix/text/Text.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    wendrix::text::findCatalogues(QCoreApplication::applicationDirPath().toStdString());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
