#include "Kelvane/DevCleanup/GuidedHints.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanup/DevCleanupInlineTexts.h"
#include "Kelvane/DevCleanup/DevCleanupSlice.h"
#include "Kelvane/DevCleanup/DockerNextStepAction.h"

namespace kelvane {

namespace {

// The sentences of one profile reviewed item by item, by situation.
struct KindHintTexts {
    const InlineTranslatedText& listPending;
    const InlineTranslatedText& nothingSelected;
    const InlineTranslatedText& dryRunCurrent;
    const InlineTranslatedText& runDryRun;
};

const InlineTranslatedText avdPending{
    {},
    "Preflight is building the list of AVD devices and related .ini files. Wait until the list "
    "below is populated.",
    "Предварительная проверка составляет список устройств AVD и связанных файлов .ini. Дождитесь, "
    "пока список ниже заполнится.",
    "Die Vorabprüfung erstellt die Liste der AVD-Geräte und zugehörigen .ini-Dateien. Warte, bis "
    "die Liste unten gefüllt ist.",
    "La comprobación previa está creando la lista de dispositivos AVD y sus archivos .ini. Espera "
    "a que se complete la lista de abajo.",
    "La vérification préalable dresse la liste des appareils AVD et des fichiers .ini associés. "
    "Attendez que la liste ci-dessous soit remplie.",
    "事前チェックで AVD デバイスと関連する .ini "
    "ファイルの一覧を作成しています。下の一覧が表示されるまでお待ちください。",
    "사전 점검이 AVD 기기와 관련 .ini 파일 목록을 만드는 중입니다. 아래 목록이 채워질 때까지 "
    "기다리세요.",
    "De voorcontrole stelt de lijst met AVD-apparaten en bijbehorende .ini-bestanden samen. Wacht "
    "tot de lijst hieronder gevuld is.",
    "A verificação prévia está montando a lista de dispositivos AVD e arquivos .ini relacionados. "
    "Aguarde até a lista abaixo ser preenchida.",
    "预检正在生成 AVD 设备及相关 .ini 文件列表。请等待下方列表填充完成。"};

const InlineTranslatedText avdNothing{
    {},
    "Untick the AVDs you want to keep and leave at least one emulator selected for Dry Run.",
    "Снимите отметки с AVD, которые хотите сохранить, и оставьте выбранным хотя бы один эмулятор "
    "для пробного прогона.",
    "Entferne die Häkchen bei den AVDs, die du behalten möchtest, und lass mindestens einen "
    "Emulator für den Probelauf ausgewählt.",
    "Desmarca los AVD que quieras conservar y deja al menos un emulador seleccionado para la "
    "prueba.",
    "Décochez les AVD à conserver et laissez au moins un émulateur sélectionné pour la simulation.",
    "残したい AVD "
    "のチェックを外し、ドライラン用に少なくとも1つのエミュレータを選択したままにしてください。",
    "유지할 AVD의 선택을 해제하고 시험 실행할 에뮬레이터를 하나 이상 선택된 상태로 두세요.",
    "Vink de AVD's uit die je wilt houden en laat minstens één emulator geselecteerd voor de "
    "proefrun.",
    "Desmarque os AVDs que deseja manter e deixe pelo menos um emulador selecionado para a "
    "simulação.",
    "取消勾选要保留的 AVD，并至少保留一个模拟器处于选中状态以进行试运行。"};

const InlineTranslatedText avdCurrent{
    {},
    "Dry Run matches the current selection. Cleanup will affect only the ticked AVDs and their "
    "related .ini files.",
    "Пробный прогон соответствует текущему выбору. Очистка затронет только отмеченные AVD и "
    "связанные с ними файлы .ini.",
    "Der Probelauf entspricht der aktuellen Auswahl. Die Bereinigung betrifft nur die markierten "
    "AVDs und ihre zugehörigen .ini-Dateien.",
    "La prueba coincide con la selección actual. La limpieza solo afectará a los AVD marcados y "
    "sus archivos .ini.",
    "La simulation correspond à la sélection actuelle. Le nettoyage ne touchera que les AVD cochés "
    "et leurs fichiers .ini associés.",
    "ドライランは現在の選択と一致しています。クリーンアップの対象はチェックした AVD と関連する "
    ".ini ファイルだけです。",
    "시험 실행이 현재 선택과 일치합니다. 정리는 선택한 AVD와 관련 .ini 파일에만 적용됩니다.",
    "De proefrun komt overeen met de huidige selectie. De opschoning raakt alleen de aangevinkte "
    "AVD's en hun bijbehorende .ini-bestanden.",
    "A simulação corresponde à seleção atual. A limpeza afetará apenas os AVDs marcados e seus "
    "arquivos .ini relacionados.",
    "试运行与当前选择一致。清理只会影响已勾选的 AVD 及其相关 .ini 文件。"};

const InlineTranslatedText avdRun{
    {},
    "Review the device list below and run Dry Run for the current selection.",
    "Проверьте список устройств ниже и запустите пробный прогон для текущего выбора.",
    "Prüfe die Geräteliste unten und führe den Probelauf für die aktuelle Auswahl aus.",
    "Revisa la lista de dispositivos de abajo y ejecuta la prueba para la selección actual.",
    "Vérifiez la liste des appareils ci-dessous et lancez la simulation pour la sélection "
    "actuelle.",
    "下のデバイス一覧を確認し、現在の選択でドライランを実行してください。",
    "아래 기기 목록을 검토하고 현재 선택으로 시험 실행을 하세요.",
    "Controleer de apparatenlijst hieronder en voer de proefrun uit voor de huidige selectie.",
    "Revise a lista de dispositivos abaixo e execute a simulação para a seleção atual.",
    "检查下方设备列表，并针对当前选择运行试运行。"};

const InlineTranslatedText archivePending{
    {},
    "Preflight is building the list of Xcode archives. Wait until the archive list below is "
    "populated.",
    "Предварительная проверка составляет список архивов Xcode. Дождитесь, пока список архивов ниже "
    "заполнится.",
    "Die Vorabprüfung erstellt die Liste der Xcode-Archive. Warte, bis die Archivliste unten "
    "gefüllt ist.",
    "La comprobación previa está creando la lista de archivos de Xcode. Espera a que se complete "
    "la lista de archivos de abajo.",
    "La vérification préalable dresse la liste des archives Xcode. Attendez que la liste des "
    "archives ci-dessous soit remplie.",
    "事前チェックで Xcode "
    "アーカイブの一覧を作成しています。下のアーカイブ一覧が表示されるまでお待ちください。",
    "사전 점검이 Xcode 아카이브 목록을 만드는 중입니다. 아래 아카이브 목록이 채워질 때까지 "
    "기다리세요.",
    "De voorcontrole stelt de lijst met Xcode-archieven samen. Wacht tot de archieflijst hieronder "
    "gevuld is.",
    "A verificação prévia está montando a lista de arquivos do Xcode. Aguarde até a lista de "
    "arquivos abaixo ser preenchida.",
    "预检正在生成 Xcode 归档列表。请等待下方归档列表填充完成。"};

const InlineTranslatedText archiveNothing{
    {},
    "Untick the archives you want to keep and leave at least one archive selected for Dry Run.",
    "Снимите отметки с архивов, которые хотите сохранить, и оставьте выбранным хотя бы один архив "
    "для пробного прогона.",
    "Entferne die Häkchen bei den Archiven, die du behalten möchtest, und lass mindestens ein "
    "Archiv für den Probelauf ausgewählt.",
    "Desmarca los archivos que quieras conservar y deja al menos uno seleccionado para la prueba.",
    "Décochez les archives à conserver et laissez au moins une archive sélectionnée pour la "
    "simulation.",
    "残したいアーカイブのチェックを外し、ドライラン用に少なくとも1つのアーカイブを選択したままにし"
    "てください。",
    "유지할 아카이브의 선택을 해제하고 시험 실행할 아카이브를 하나 이상 선택된 상태로 두세요.",
    "Vink de archieven uit die je wilt houden en laat minstens één archief geselecteerd voor de "
    "proefrun.",
    "Desmarque os arquivos que deseja manter e deixe pelo menos um selecionado para a simulação.",
    "取消勾选要保留的归档，并至少保留一个归档处于选中状态以进行试运行。"};

const InlineTranslatedText archiveCurrent{
    {},
    "Dry Run matches the current selection. Cleanup will remove only the selected `.xcarchive` "
    "bundles.",
    "Пробный прогон соответствует текущему выбору. Очистка удалит только выбранные пакеты "
    "`.xcarchive`.",
    "Der Probelauf entspricht der aktuellen Auswahl. Die Bereinigung entfernt nur die ausgewählten "
    "`.xcarchive`-Pakete.",
    "La prueba coincide con la selección actual. La limpieza solo eliminará los paquetes "
    "`.xcarchive` seleccionados.",
    "La simulation correspond à la sélection actuelle. Le nettoyage ne supprimera que les paquets "
    "`.xcarchive` sélectionnés.",
    "ドライランは現在の選択と一致しています。クリーンアップでは選択した `.xcarchive` "
    "バンドルだけが削除されます。",
    "시험 실행이 현재 선택과 일치합니다. 정리하면 선택한 `.xcarchive` 번들만 제거됩니다.",
    "De proefrun komt overeen met de huidige selectie. De opschoning verwijdert alleen de "
    "geselecteerde `.xcarchive`-bundels.",
    "A simulação corresponde à seleção atual. A limpeza removerá apenas os pacotes `.xcarchive` "
    "selecionados.",
    "试运行与当前选择一致。清理只会移除所选的 `.xcarchive` 包。"};

const InlineTranslatedText archiveRun{
    {},
    "Review the archive list below and run Dry Run for the current selection.",
    "Проверьте список архивов ниже и запустите пробный прогон для текущего выбора.",
    "Prüfe die Archivliste unten und führe den Probelauf für die aktuelle Auswahl aus.",
    "Revisa la lista de archivos de abajo y ejecuta la prueba para la selección actual.",
    "Vérifiez la liste des archives ci-dessous et lancez la simulation pour la sélection actuelle.",
    "下のアーカイブ一覧を確認し、現在の選択でドライランを実行してください。",
    "아래 아카이브 목록을 검토하고 현재 선택으로 시험 실행을 하세요.",
    "Controleer de archieflijst hieronder en voer de proefrun uit voor de huidige selectie.",
    "Revise a lista de arquivos abaixo e execute a simulação para a seleção atual.",
    "检查下方归档列表，并针对当前选择运行试运行。"};

const InlineTranslatedText simulatorPending{
    {},
    "Preflight is building the CoreSimulator device list. Wait until the simulator items below are "
    "populated.",
    "Предварительная проверка составляет список устройств CoreSimulator. Дождитесь, пока элементы "
    "симулятора ниже заполнятся.",
    "Die Vorabprüfung erstellt die CoreSimulator-Geräteliste. Warte, bis die Simulator-Einträge "
    "unten gefüllt sind.",
    "La comprobación previa está creando la lista de dispositivos de CoreSimulator. Espera a que "
    "aparezcan los elementos del simulador de abajo.",
    "La vérification préalable dresse la liste des appareils CoreSimulator. Attendez que les "
    "éléments du simulateur ci-dessous soient remplis.",
    "事前チェックで CoreSimulator "
    "のデバイス一覧を作成しています。下のシミュレータ項目が表示されるまでお待ちください。",
    "사전 점검이 CoreSimulator 기기 목록을 만드는 중입니다. 아래 시뮬레이터 항목이 채워질 때까지 "
    "기다리세요.",
    "De voorcontrole stelt de CoreSimulator-apparatenlijst samen. Wacht tot de simulatoronderdelen "
    "hieronder gevuld zijn.",
    "A verificação prévia está montando a lista de dispositivos do CoreSimulator. Aguarde até os "
    "itens do simulador abaixo serem preenchidos.",
    "预检正在生成 CoreSimulator 设备列表。请等待下方模拟器项目填充完成。"};

const InlineTranslatedText simulatorNothing{
    {},
    "Untick the simulator items you want to keep and leave at least one item selected for Dry Run.",
    "Снимите отметки с элементов симулятора, которые хотите сохранить, и оставьте выбранным хотя "
    "бы один элемент для пробного прогона.",
    "Entferne die Häkchen bei den Simulator-Einträgen, die du behalten möchtest, und lass "
    "mindestens einen für den Probelauf ausgewählt.",
    "Desmarca los elementos del simulador que quieras conservar y deja al menos uno seleccionado "
    "para la prueba.",
    "Décochez les éléments du simulateur à conserver et laissez au moins un élément sélectionné "
    "pour la simulation.",
    "残したいシミュレータ項目のチェックを外し、ドライラン用に少なくとも1つの項目を選択したままにし"
    "てください。",
    "유지할 시뮬레이터 항목의 선택을 해제하고 시험 실행할 항목을 하나 이상 선택된 상태로 두세요.",
    "Vink de simulatoronderdelen uit die je wilt houden en laat minstens één onderdeel "
    "geselecteerd voor de proefrun.",
    "Desmarque os itens do simulador que deseja manter e deixe pelo menos um selecionado para a "
    "simulação.",
    "取消勾选要保留的模拟器项目，并至少保留一个项目处于选中状态以进行试运行。"};

const InlineTranslatedText simulatorCurrent{
    {},
    "Dry Run matches the current selection. Cleanup will remove only the selected simulator "
    "devices and support folders.",
    "Пробный прогон соответствует текущему выбору. Очистка удалит только выбранные устройства "
    "симулятора и папки поддержки.",
    "Der Probelauf entspricht der aktuellen Auswahl. Die Bereinigung entfernt nur die ausgewählten "
    "Simulatorgeräte und Support-Ordner.",
    "La prueba coincide con la selección actual. La limpieza solo eliminará los dispositivos del "
    "simulador y las carpetas de soporte seleccionados.",
    "La simulation correspond à la sélection actuelle. Le nettoyage ne supprimera que les "
    "appareils du simulateur et les dossiers de support sélectionnés.",
    "ドライランは現在の選択と一致しています。クリーンアップでは選択したシミュレータデバイスとサポー"
    "トフォルダだけが削除されます。",
    "시험 실행이 현재 선택과 일치합니다. 정리하면 선택한 시뮬레이터 기기와 지원 폴더만 제거됩니다.",
    "De proefrun komt overeen met de huidige selectie. De opschoning verwijdert alleen de "
    "geselecteerde simulatorapparaten en ondersteuningsmappen.",
    "A simulação corresponde à seleção atual. A limpeza removerá apenas os dispositivos do "
    "simulador e as pastas de suporte selecionados.",
    "试运行与当前选择一致。清理只会移除所选的模拟器设备和支持文件夹。"};

const InlineTranslatedText simulatorRun{
    {},
    "Review the simulator list below and run Dry Run for the current selection.",
    "Проверьте список симулятора ниже и запустите пробный прогон для текущего выбора.",
    "Prüfe die Simulatorliste unten und führe den Probelauf für die aktuelle Auswahl aus.",
    "Revisa la lista del simulador de abajo y ejecuta la prueba para la selección actual.",
    "Vérifiez la liste du simulateur ci-dessous et lancez la simulation pour la sélection "
    "actuelle.",
    "下のシミュレータ一覧を確認し、現在の選択でドライランを実行してください。",
    "아래 시뮬레이터 목록을 검토하고 현재 선택으로 시험 실행을 하세요.",
    "Controleer de simulatorlijst hieronder en voer de proefrun uit voor de huidige selectie.",
    "Revise a lista do simulador abaixo e execute a simulação para a seleção atual.",
    "检查下方模拟器列表，并针对当前选择运行试运行。"};

const InlineTranslatedText deviceSupportPending{
    {},
    "Preflight is building the iOS Device Support version list. Wait until the support folders "
    "below are populated.",
    "Предварительная проверка составляет список версий iOS Device Support. Дождитесь, пока папки "
    "поддержки ниже заполнятся.",
    "Die Vorabprüfung erstellt die Versionsliste von iOS Device Support. Warte, bis die "
    "Support-Ordner unten gefüllt sind.",
    "La comprobación previa está creando la lista de versiones de iOS Device Support. Espera a que "
    "aparezcan las carpetas de soporte de abajo.",
    "La vérification préalable dresse la liste des versions iOS Device Support. Attendez que les "
    "dossiers de support ci-dessous soient remplis.",
    "事前チェックで iOS Device Support "
    "のバージョン一覧を作成しています。下のサポートフォルダが表示されるまでお待ちください。",
    "사전 점검이 iOS Device Support 버전 목록을 만드는 중입니다. 아래 지원 폴더가 채워질 때까지 "
    "기다리세요.",
    "De voorcontrole stelt de versielijst van iOS Device Support samen. Wacht tot de "
    "ondersteuningsmappen hieronder gevuld zijn.",
    "A verificação prévia está montando a lista de versões do iOS Device Support. Aguarde até as "
    "pastas de suporte abaixo serem preenchidas.",
    "预检正在生成 iOS Device Support 版本列表。请等待下方支持文件夹填充完成。"};

const InlineTranslatedText deviceSupportNothing{
    {},
    "Untick the support versions you want to keep and leave at least one version selected for Dry "
    "Run.",
    "Снимите отметки с версий поддержки, которые хотите сохранить, и оставьте выбранной хотя бы "
    "одну версию для пробного прогона.",
    "Entferne die Häkchen bei den Support-Versionen, die du behalten möchtest, und lass mindestens "
    "eine Version für den Probelauf ausgewählt.",
    "Desmarca las versiones de soporte que quieras conservar y deja al menos una seleccionada para "
    "la prueba.",
    "Décochez les versions de support à conserver et laissez au moins une version sélectionnée "
    "pour la simulation.",
    "残したいサポートバージョンのチェックを外し、ドライラン用に少なくとも1つのバージョンを選択した"
    "ままにしてください。",
    "유지할 지원 버전의 선택을 해제하고 시험 실행할 버전을 하나 이상 선택된 상태로 두세요.",
    "Vink de ondersteuningsversies uit die je wilt houden en laat minstens één versie geselecteerd "
    "voor de proefrun.",
    "Desmarque as versões de suporte que deseja manter e deixe pelo menos uma selecionada para a "
    "simulação.",
    "取消勾选要保留的支持版本，并至少保留一个版本处于选中状态以进行试运行。"};

const InlineTranslatedText deviceSupportCurrent{
    {},
    "Dry Run matches the current selection. Cleanup will remove only the selected iOS Device "
    "Support versions.",
    "Пробный прогон соответствует текущему выбору. Очистка удалит только выбранные версии iOS "
    "Device Support.",
    "Der Probelauf entspricht der aktuellen Auswahl. Die Bereinigung entfernt nur die ausgewählten "
    "iOS-Device-Support-Versionen.",
    "La prueba coincide con la selección actual. La limpieza solo eliminará las versiones de iOS "
    "Device Support seleccionadas.",
    "La simulation correspond à la sélection actuelle. Le nettoyage ne supprimera que les versions "
    "iOS Device Support sélectionnées.",
    "ドライランは現在の選択と一致しています。クリーンアップでは選択した iOS Device Support "
    "のバージョンだけが削除されます。",
    "시험 실행이 현재 선택과 일치합니다. 정리하면 선택한 iOS Device Support 버전만 제거됩니다.",
    "De proefrun komt overeen met de huidige selectie. De opschoning verwijdert alleen de "
    "geselecteerde iOS Device Support-versies.",
    "A simulação corresponde à seleção atual. A limpeza removerá apenas as versões do iOS Device "
    "Support selecionadas.",
    "试运行与当前选择一致。清理只会移除所选的 iOS Device Support 版本。"};

const InlineTranslatedText deviceSupportRun{
    {},
    "Review the support versions below and run Dry Run for the current selection.",
    "Проверьте версии поддержки ниже и запустите пробный прогон для текущего выбора.",
    "Prüfe die Support-Versionen unten und führe den Probelauf für die aktuelle Auswahl aus.",
    "Revisa las versiones de soporte de abajo y ejecuta la prueba para la selección actual.",
    "Vérifiez les versions de support ci-dessous et lancez la simulation pour la sélection "
    "actuelle.",
    "下のサポートバージョンを確認し、現在の選択でドライランを実行してください。",
    "아래 지원 버전을 검토하고 현재 선택으로 시험 실행을 하세요.",
    "Controleer de ondersteuningsversies hieronder en voer de proefrun uit voor de huidige "
    "selectie.",
    "Revise as versões de suporte abaixo e execute a simulação para a seleção atual.",
    "检查下方支持版本，并针对当前选择运行试运行。"};

const InlineTranslatedText folderNothing{
    {},
    "Select at least one folder for Dry Run.",
    "Выберите хотя бы одну папку для пробного прогона.",
    "Wähle mindestens einen Ordner für den Probelauf aus.",
    "Selecciona al menos una carpeta para la prueba.",
    "Sélectionnez au moins un dossier pour la simulation.",
    "ドライラン用に少なくとも1つのフォルダを選択してください。",
    "시험 실행할 폴더를 하나 이상 선택하세요.",
    "Selecteer minstens één map voor de proefrun.",
    "Selecione pelo menos uma pasta para a simulação.",
    "请至少选择一个文件夹进行试运行。"};

const InlineTranslatedText folderRun{
    {},
    "Review the folders below and run Dry Run for the current selection.",
    "Проверьте папки ниже и запустите пробный прогон для текущего выбора.",
    "Prüfe die Ordner unten und führe den Probelauf für die aktuelle Auswahl aus.",
    "Revisa las carpetas de abajo y ejecuta la prueba para la selección actual.",
    "Vérifiez les dossiers ci-dessous et lancez la simulation pour la sélection actuelle.",
    "下のフォルダを確認し、現在の選択でドライランを実行してください。",
    "아래 폴더를 검토하고 현재 선택으로 시험 실행을 하세요.",
    "Controleer de mappen hieronder en voer de proefrun uit voor de huidige selectie.",
    "Revise as pastas abaixo e execute a simulação para a seleção atual.",
    "检查下方文件夹，并针对当前选择运行试运行。"};

const InlineTranslatedText cargoRegistryPending{
    {},
    "Preflight is scanning Cargo registry folders. Wait until the list below is populated.",
    "Предварительная проверка просматривает папки реестра Cargo. Дождитесь, пока список ниже "
    "заполнится.",
    "Die Vorabprüfung durchsucht die Cargo-Registry-Ordner. Warte, bis die Liste unten gefüllt "
    "ist.",
    "La comprobación previa está analizando las carpetas del registro de Cargo. Espera a que se "
    "complete la lista de abajo.",
    "La vérification préalable analyse les dossiers du registre Cargo. Attendez que la liste "
    "ci-dessous soit remplie.",
    "事前チェックで Cargo レジストリ "
    "フォルダをスキャンしています。下の一覧が表示されるまでお待ちください。",
    "사전 점검이 Cargo 레지스트리 폴더를 검사하는 중입니다. 아래 목록이 채워질 때까지 기다리세요.",
    "De voorcontrole doorzoekt de Cargo-registry-mappen. Wacht tot de lijst hieronder gevuld is.",
    "A verificação prévia está analisando as pastas do registro do Cargo. Aguarde até a lista "
    "abaixo ser preenchida.",
    "预检正在扫描 Cargo 注册表文件夹。请等待下方列表填充完成。"};

const InlineTranslatedText cargoRegistryCurrent{
    {},
    "Dry Run matches the current selection. Cleanup will remove only the selected Cargo registry "
    "folders.",
    "Пробный прогон соответствует текущему выбору. Очистка удалит только выбранные папки реестра "
    "Cargo.",
    "Der Probelauf entspricht der aktuellen Auswahl. Die Bereinigung entfernt nur die ausgewählten "
    "Cargo-Registry-Ordner.",
    "La prueba coincide con la selección actual. La limpieza solo eliminará las carpetas del "
    "registro de Cargo seleccionadas.",
    "La simulation correspond à la sélection actuelle. Le nettoyage ne supprimera que les dossiers "
    "du registre Cargo sélectionnés.",
    "ドライランは現在の選択と一致しています。クリーンアップでは選択した Cargo レジストリ "
    "フォルダだけが削除されます。",
    "시험 실행이 현재 선택과 일치합니다. 정리하면 선택한 Cargo 레지스트리 폴더만 제거됩니다.",
    "De proefrun komt overeen met de huidige selectie. De opschoning verwijdert alleen de "
    "geselecteerde Cargo-registry-mappen.",
    "A simulação corresponde à seleção atual. A limpeza removerá apenas as pastas do registro do "
    "Cargo selecionadas.",
    "试运行与当前选择一致。清理只会移除所选的 Cargo 注册表文件夹。"};

const InlineTranslatedText cargoGitPending{
    {},
    "Preflight is scanning Cargo git folders. Wait until the list below is populated.",
    "Предварительная проверка просматривает папки Cargo git. Дождитесь, пока список ниже "
    "заполнится.",
    "Die Vorabprüfung durchsucht die Cargo-Git-Ordner. Warte, bis die Liste unten gefüllt ist.",
    "La comprobación previa está analizando las carpetas git de Cargo. Espera a que se complete la "
    "lista de abajo.",
    "La vérification préalable analyse les dossiers git de Cargo. Attendez que la liste ci-dessous "
    "soit remplie.",
    "事前チェックで Cargo git "
    "フォルダをスキャンしています。下の一覧が表示されるまでお待ちください。",
    "사전 점검이 Cargo git 폴더를 검사하는 중입니다. 아래 목록이 채워질 때까지 기다리세요.",
    "De voorcontrole doorzoekt de Cargo-git-mappen. Wacht tot de lijst hieronder gevuld is.",
    "A verificação prévia está analisando as pastas git do Cargo. Aguarde até a lista abaixo ser "
    "preenchida.",
    "预检正在扫描 Cargo git 文件夹。请等待下方列表填充完成。"};

const InlineTranslatedText cargoGitCurrent{
    {},
    "Dry Run matches the current selection. Cleanup will remove only the selected Cargo git "
    "folders.",
    "Пробный прогон соответствует текущему выбору. Очистка удалит только выбранные папки Cargo "
    "git.",
    "Der Probelauf entspricht der aktuellen Auswahl. Die Bereinigung entfernt nur die ausgewählten "
    "Cargo-Git-Ordner.",
    "La prueba coincide con la selección actual. La limpieza solo eliminará las carpetas git de "
    "Cargo seleccionadas.",
    "La simulation correspond à la sélection actuelle. Le nettoyage ne supprimera que les dossiers "
    "git de Cargo sélectionnés.",
    "ドライランは現在の選択と一致しています。クリーンアップでは選択した Cargo git "
    "フォルダだけが削除されます。",
    "시험 실행이 현재 선택과 일치합니다. 정리하면 선택한 Cargo git 폴더만 제거됩니다.",
    "De proefrun komt overeen met de huidige selectie. De opschoning verwijdert alleen de "
    "geselecteerde Cargo-git-mappen.",
    "A simulação corresponde à seleção atual. A limpeza removerá apenas as pastas git do Cargo "
    "selecionadas.",
    "试运行与当前选择一致。清理只会移除所选的 Cargo git 文件夹。"};

const InlineTranslatedText cocoaPodsPending{
    {},
    "Preflight is scanning CocoaPods folders. Wait until the list below is populated.",
    "Предварительная проверка просматривает папки CocoaPods. Дождитесь, пока список ниже "
    "заполнится.",
    "Die Vorabprüfung durchsucht die CocoaPods-Ordner. Warte, bis die Liste unten gefüllt ist.",
    "La comprobación previa está analizando las carpetas de CocoaPods. Espera a que se complete la "
    "lista de abajo.",
    "La vérification préalable analyse les dossiers CocoaPods. Attendez que la liste ci-dessous "
    "soit remplie.",
    "事前チェックで CocoaPods "
    "フォルダをスキャンしています。下の一覧が表示されるまでお待ちください。",
    "사전 점검이 CocoaPods 폴더를 검사하는 중입니다. 아래 목록이 채워질 때까지 기다리세요.",
    "De voorcontrole doorzoekt de CocoaPods-mappen. Wacht tot de lijst hieronder gevuld is.",
    "A verificação prévia está analisando as pastas do CocoaPods. Aguarde até a lista abaixo ser "
    "preenchida.",
    "预检正在扫描 CocoaPods 文件夹。请等待下方列表填充完成。"};

const InlineTranslatedText cocoaPodsCurrent{
    {},
    "Dry Run matches the current selection. Cleanup will remove only the selected CocoaPods "
    "folders.",
    "Пробный прогон соответствует текущему выбору. Очистка удалит только выбранные папки "
    "CocoaPods.",
    "Der Probelauf entspricht der aktuellen Auswahl. Die Bereinigung entfernt nur die ausgewählten "
    "CocoaPods-Ordner.",
    "La prueba coincide con la selección actual. La limpieza solo eliminará las carpetas de "
    "CocoaPods seleccionadas.",
    "La simulation correspond à la sélection actuelle. Le nettoyage ne supprimera que les dossiers "
    "CocoaPods sélectionnés.",
    "ドライランは現在の選択と一致しています。クリーンアップでは選択した CocoaPods "
    "フォルダだけが削除されます。",
    "시험 실행이 현재 선택과 일치합니다. 정리하면 선택한 CocoaPods 폴더만 제거됩니다.",
    "De proefrun komt overeen met de huidige selectie. De opschoning verwijdert alleen de "
    "geselecteerde CocoaPods-mappen.",
    "A simulação corresponde à seleção atual. A limpeza removerá apenas as pastas do CocoaPods "
    "selecionadas.",
    "试运行与当前选择一致。清理只会移除所选的 CocoaPods 文件夹。"};

const InlineTranslatedText carthagePending{
    {},
    "Preflight is scanning Carthage folders. Wait until the list below is populated.",
    "Предварительная проверка просматривает папки Carthage. Дождитесь, пока список ниже "
    "заполнится.",
    "Die Vorabprüfung durchsucht die Carthage-Ordner. Warte, bis die Liste unten gefüllt ist.",
    "La comprobación previa está analizando las carpetas de Carthage. Espera a que se complete la "
    "lista de abajo.",
    "La vérification préalable analyse les dossiers Carthage. Attendez que la liste ci-dessous "
    "soit remplie.",
    "事前チェックで Carthage "
    "フォルダをスキャンしています。下の一覧が表示されるまでお待ちください。",
    "사전 점검이 Carthage 폴더를 검사하는 중입니다. 아래 목록이 채워질 때까지 기다리세요.",
    "De voorcontrole doorzoekt de Carthage-mappen. Wacht tot de lijst hieronder gevuld is.",
    "A verificação prévia está analisando as pastas do Carthage. Aguarde até a lista abaixo ser "
    "preenchida.",
    "预检正在扫描 Carthage 文件夹。请等待下方列表填充完成。"};

const InlineTranslatedText carthageCurrent{
    {},
    "Dry Run matches the current selection. Cleanup will remove only the selected Carthage "
    "folders.",
    "Пробный прогон соответствует текущему выбору. Очистка удалит только выбранные папки Carthage.",
    "Der Probelauf entspricht der aktuellen Auswahl. Die Bereinigung entfernt nur die ausgewählten "
    "Carthage-Ordner.",
    "La prueba coincide con la selección actual. La limpieza solo eliminará las carpetas de "
    "Carthage seleccionadas.",
    "La simulation correspond à la sélection actuelle. Le nettoyage ne supprimera que les dossiers "
    "Carthage sélectionnés.",
    "ドライランは現在の選択と一致しています。クリーンアップでは選択した Carthage "
    "フォルダだけが削除されます。",
    "시험 실행이 현재 선택과 일치합니다. 정리하면 선택한 Carthage 폴더만 제거됩니다.",
    "De proefrun komt overeen met de huidige selectie. De opschoning verwijdert alleen de "
    "geselecteerde Carthage-mappen.",
    "A simulação corresponde à seleção atual. A limpeza removerá apenas as pastas do Carthage "
    "selecionadas.",
    "试运行与当前选择一致。清理只会移除所选的 Carthage 文件夹。"};

const KindHintTexts avdHints{avdPending, avdNothing, avdCurrent, avdRun};
const KindHintTexts archiveHints{archivePending, archiveNothing, archiveCurrent, archiveRun};
const KindHintTexts simulatorHints{simulatorPending, simulatorNothing, simulatorCurrent,
                                   simulatorRun};
const KindHintTexts deviceSupportHints{deviceSupportPending, deviceSupportNothing,
                                       deviceSupportCurrent, deviceSupportRun};
const KindHintTexts cargoRegistryHints{cargoRegistryPending, folderNothing, cargoRegistryCurrent,
                                       folderRun};
const KindHintTexts cargoGitHints{cargoGitPending, folderNothing, cargoGitCurrent, folderRun};
const KindHintTexts cocoaPodsHints{cocoaPodsPending, folderNothing, cocoaPodsCurrent, folderRun};
const KindHintTexts carthageHints{carthagePending, folderNothing, carthageCurrent, folderRun};

const KindHintTexts* kindHintTexts(DevProfileID id) {
    switch (id) {
    case DevProfileID::androidEmulatorArtifacts:
        return &avdHints;
    case DevProfileID::xcodeArchives:
        return &archiveHints;
    case DevProfileID::xcodeCoreSimulator:
        return &simulatorHints;
    case DevProfileID::xcodeDeviceSupport:
        return &deviceSupportHints;
    case DevProfileID::rustCargoRegistry:
        return &cargoRegistryHints;
    case DevProfileID::rustCargoGit:
        return &cargoGitHints;
    case DevProfileID::cocoapodsArtifacts:
        return &cocoaPodsHints;
    case DevProfileID::carthageArtifacts:
        return &carthageHints;
    default:
        return nullptr;
    }
}

std::string preflightRunningText(LocalizationLookup& lookup) {
    return lookup.localizedString("dev_cleanup.guided_hint.preflight_running",
                                  "Guided preflight is running...");
}

std::optional<std::string> nonEmptyGuidedApplyHint(const DevCleanupSlice& slice, DevProfileID id) {
    std::optional<std::string> hint = slice.guidedApplyHint(id);
    if (hint && hint->empty())
        return std::nullopt;
    return hint;
}

} // namespace

std::optional<std::string> guidedKindHint(const DevCleanupSlice& slice, LocalizationLookup& lookup,
                                          DevProfileID id) {
    const KindHintTexts* texts = kindHintTexts(id);
    if (texts == nullptr)
        return std::nullopt;
    const std::string language = lookup.interfaceLanguageIdentifier();
    const auto pick = [&](const InlineTranslatedText& text) {
        return std::string(text.pick(language));
    };
    if (slice.devProfilePreflightInProgress().contains(id))
        return preflightRunningText(lookup);
    if (slice.guidedReviewItems(id).empty())
        return pick(texts->listPending);
    if (slice.selectedGuidedReviewItemCount(id) == 0)
        return pick(texts->nothingSelected);
    if (slice.devProfileDryRunInProgress().contains(id))
        return slice.devProfileStatusText(id);
    if (std::optional<std::string> hint = nonEmptyGuidedApplyHint(slice, id))
        return hint;
    return pick(slice.canConfirmGuidedApply(id) ? texts->dryRunCurrent : texts->runDryRun);
}

std::string sheetGuidedHint(const DevCleanupSlice& slice, LocalizationLookup& lookup,
                            DevProfileID id) {
    if (std::optional<std::string> hint = guidedKindHint(slice, lookup, id))
        return std::move(*hint);
    if (id == DevProfileID::dockerData)
        return dockerGuidedHint(slice, lookup);
    if (slice.devProfilePreflightInProgress().contains(id))
        return preflightRunningText(lookup);
    if (slice.devProfileDryRunInProgress().contains(id))
        return slice.devProfileStatusText(id);
    if (std::optional<std::string> hint = nonEmptyGuidedApplyHint(slice, id))
        return std::move(*hint);
    if (slice.canConfirmGuidedApply(id))
        return lookup.localizedString("dev_cleanup.status.preflight_ready_review_confirm",
                                      "Preflight is ready. Review the summary and confirm apply.");
    return slice.devProfileStatusText(id);
}

} // namespace kelvane
