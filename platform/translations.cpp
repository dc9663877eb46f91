// The toolkit's own words in the program's language: Qt's translations of its message box and
// dialog buttons and of the key names its menus show, loaded when the language changes.
#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include "platform/platform_internal.h"
#include "platform/platform_state.h"

int UseToolkitLanguage(const std::string& code) {
  if (!qApp) return -1;
  if (g_platform->translator) {
    QCoreApplication::removeTranslator(g_platform->translator);
    delete g_platform->translator;
  }
  if (code.empty() || code == "en") return 0;
  auto* translator = new QTranslator(qApp);
  if (!translator->load("qtbase_" + ToQt(code),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return -1;
  }
  QCoreApplication::installTranslator(translator);
  g_platform->translator = translator;
  return 0;
}
