/*
 * Supplies the built-in texts of the guided clean-up in ten languages and picks one by interface
 * language code. Four constant tables, one per supported profile, hold four texts each, and one
 * further text stands on its own. The tables are private to this translation unit:
 * guidedReviewKindTexts hands out a pointer to the table of a profile and
 * selectReviewItemsBeforeDryRunText a reference to the single text. A caller then reads a key or
 * calls pick on the text it needs. Nothing here is modified after initialisation, so the calls
 * share no mutable state and need no particular order.
 */
#include "Kelvane/DevCleanup/DevCleanupInlineTexts.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace kelvane {
namespace {

// Filled by position, so the order must match the struct: nothing selected, dry run needed, no
// preflight, only selected items removed. Within a text come the key, then English, Russian,
// German, Spanish, French, Japanese, Korean, Dutch, Brazilian Portuguese and Simplified Chinese.
// All eleven fields have the same type, so the compiler accepts a wrong order. If the Korean
// string were dropped, the Dutch one would land in korean, the later ones would move up too, and
// chineseSimplified would be an empty view, which pick would return as it is.
const GuidedReviewKindTexts archiveTexts{
    {"dev_cleanup.guided_hint.select_archives_before_dry_run",
     "Untick the archives you want to keep and leave at least one archive selected for review.",
     "Снимите отметки с архивов, которые хотите сохранить, и оставьте выбранным хотя бы один "
     "архив для проверки.",
     "Entferne die Häkchen bei den Archiven, die du behalten möchtest, und lass mindestens ein "
     "Archiv zur Prüfung ausgewählt.",
     "Desmarca los archivos que quieras conservar y deja al menos uno seleccionado para "
     "revisarlo.",
     "Décochez les archives à conserver et laissez au moins une archive sélectionnée pour la "
     "vérification.",
     "残したいアーカイブのチェックを外し、確認用に少なくとも1つのアーカイブを選択したままにしてくだ"
     "さい。",
     "유지할 아카이브의 선택을 해제하고 검토할 아카이브를 하나 이상 선택된 상태로 두세요.",
     "Vink de archieven uit die je wilt houden en laat minstens één archief geselecteerd voor "
     "controle.",
     "Desmarque os arquivos que deseja manter e deixe pelo menos um selecionado para revisão.",
     "取消勾选要保留的归档，并至少保留一个归档处于选中状态以供检查。"},
    {"dev_cleanup.guided_hint.run_dry_run_for_selected_archives",
     "Run Dry Run again after changing the selected archives. Only the ticked `.xcarchive` "
     "bundles will be removed.",
     "После изменения выбора архивов снова запустите пробный прогон. Будут удалены только "
     "отмеченные пакеты `.xcarchive`.",
     "Führe nach dem Ändern der Auswahl den Probelauf erneut aus. Nur die markierten "
     "`.xcarchive`-Pakete werden entfernt.",
     "Vuelve a ejecutar la prueba tras cambiar los archivos seleccionados. Solo se eliminarán "
     "los paquetes `.xcarchive` marcados.",
     "Relancez la simulation après avoir modifié la sélection. Seuls les paquets `.xcarchive` "
     "cochés seront supprimés.",
     "選択したアーカイブを変更したら、ドライランをもう一度実行してください。チェックした "
     "`.xcarchive` "
     "バンドルだけが削除されます。",
     "선택한 아카이브를 바꾼 뒤 시험 실행을 다시 하세요. 선택한 `.xcarchive` 번들만 제거됩니다.",
     "Voer de proefrun opnieuw uit nadat je de selectie hebt gewijzigd. Alleen de aangevinkte "
     "`.xcarchive`-bundels worden verwijderd.",
     "Execute a simulação novamente depois de mudar os arquivos selecionados. Somente os pacotes "
     "`.xcarchive` marcados serão removidos.",
     "更改所选归档后请重新运行试运行。只会移除勾选的 `.xcarchive` 包。"},
    {"dev_cleanup.guided_hint.run_preflight_for_archives",
     "Open the Xcode archive list, review the detected `.xcarchive` bundles and run preflight.",
     "Откройте список архивов Xcode, проверьте найденные пакеты `.xcarchive` и запустите "
     "предварительную проверку.",
     "Öffne die Liste der Xcode-Archive, prüfe die gefundenen `.xcarchive`-Pakete und starte "
     "die Vorabprüfung.",
     "Abre la lista de archivos de Xcode, revisa los paquetes `.xcarchive` detectados y ejecuta "
     "la comprobación previa.",
     "Ouvrez la liste des archives Xcode, vérifiez les paquets `.xcarchive` détectés et lancez "
     "la vérification préalable.",
     "Xcode アーカイブの一覧を開き、検出された `.xcarchive` "
     "バンドルを確認して事前チェックを実行してください。",
     "Xcode 아카이브 목록을 열고 감지된 `.xcarchive` 번들을 검토한 뒤 사전 점검을 실행하세요.",
     "Open de lijst met Xcode-archieven, controleer de gevonden `.xcarchive`-bundels en voer de "
     "voorcontrole uit.",
     "Abra a lista de arquivos do Xcode, revise os pacotes `.xcarchive` detectados e execute a "
     "verificação prévia.",
     "打开 Xcode 归档列表，检查检测到的 `.xcarchive` 包并运行预检。"},
    {"dev_cleanup.consequence.archives.only_selected_items",
     "Only the selected `.xcarchive` bundles will be removed. Unticked archives will stay in "
     "Xcode Archives.",
     "Будут удалены только выбранные пакеты `.xcarchive`. Неотмеченные архивы останутся в "
     "архивах Xcode.",
     "Nur die ausgewählten `.xcarchive`-Pakete werden entfernt. Nicht markierte Archive bleiben "
     "in den Xcode-Archiven.",
     "Solo se eliminarán los paquetes `.xcarchive` seleccionados. Los archivos sin marcar se "
     "quedan en Xcode Archives.",
     "Seuls les paquets `.xcarchive` sélectionnés seront supprimés. Les archives non cochées "
     "restent dans les archives Xcode.",
     "選択した `.xcarchive` バンドルだけが削除されます。チェックしていないアーカイブは Xcode "
     "のアーカイブに残ります。",
     "선택한 `.xcarchive` 번들만 제거됩니다. 선택하지 않은 아카이브는 Xcode 아카이브에 남습니다.",
     "Alleen de geselecteerde `.xcarchive`-bundels worden verwijderd. Niet-aangevinkte archieven "
     "blijven in de Xcode-archieven.",
     "Somente os pacotes `.xcarchive` selecionados serão removidos. Os arquivos desmarcados "
     "permanecem em Xcode Archives.",
     "只会移除所选的 `.xcarchive` 包。未勾选的归档会保留在 Xcode 归档中。"},
};

// Adjacent literals without a comma form one string, so a long sentence is split over lines and
// must carry its own space at the break: "for " followed by "review." reads "for review.".
// Japanese and Chinese need no such space, and a Japanese text here breaks in the middle of a
// word. A comma added at a break would start the next field and shift the languages after it. The
// items of this kind are simulator devices and support folders; the dry run and consequence texts
// name both, so they must change together if the removable items do.
const GuidedReviewKindTexts coreSimulatorTexts{
    {"dev_cleanup.guided_hint.select_core_simulator_items_before_dry_run",
     "Untick the simulator items you want to keep and leave at least one item selected for "
     "review.",
     "Снимите отметки с элементов симулятора, которые хотите сохранить, и оставьте выбранным "
     "хотя бы один элемент для проверки.",
     "Entferne die Häkchen bei den Simulator-Einträgen, die du behalten möchtest, und lass "
     "mindestens einen zur Prüfung ausgewählt.",
     "Desmarca los elementos del simulador que quieras conservar y deja al menos uno "
     "seleccionado para revisarlo.",
     "Décochez les éléments du simulateur à conserver et laissez au moins un élément "
     "sélectionné pour la vérification.",
     "残したいシミュレータ項目のチェックを外し、確認用に少なくとも1つの項目を選択したままにしてくだ"
     "さい。",
     "유지할 시뮬레이터 항목의 선택을 해제하고 검토할 항목을 하나 이상 선택된 상태로 두세요.",
     "Vink de simulatoronderdelen uit die je wilt houden en laat minstens één onderdeel "
     "geselecteerd voor controle.",
     "Desmarque os itens do simulador que deseja manter e deixe pelo menos um selecionado para "
     "revisão.",
     "取消勾选要保留的模拟器项目，并至少保留一个项目处于选中状态以供检查。"},
    {"dev_cleanup.guided_hint.run_dry_run_for_selected_core_simulator_items",
     "Run Dry Run again after changing the selected simulator items. Cleanup will affect only "
     "the ticked simulator devices and support folders.",
     "После изменения выбора элементов симулятора снова запустите пробный прогон. Очистка "
     "затронет только отмеченные устройства симулятора и папки поддержки.",
     "Führe nach dem Ändern der Simulator-Auswahl den Probelauf erneut aus. Die Bereinigung "
     "betrifft nur die markierten Simulatorgeräte und Support-Ordner.",
     "Vuelve a ejecutar la prueba tras cambiar los elementos del simulador seleccionados. La "
     "limpieza solo afectará a los dispositivos y carpetas de soporte marcados.",
     "Relancez la simulation après avoir modifié les éléments du simulateur sélectionnés. Le "
     "nettoyage ne touchera que les appareils et dossiers de support cochés.",
     "選択したシミュレータ項目を変更したら、ドライランをもう一度実行してください。クリーンアップの"
     "対象はチェックしたシミュレータデバイスとサポートフォルダだけです。",
     "선택한 시뮬레이터 항목을 바꾼 뒤 시험 실행을 다시 하세요. 정리는 선택한 시뮬레이터 기기와 "
     "지원 "
     "폴더에만 적용됩니다.",
     "Voer de proefrun opnieuw uit nadat je de simulatorselectie hebt gewijzigd. De opschoning "
     "raakt alleen de aangevinkte simulatorapparaten en ondersteuningsmappen.",
     "Execute a simulação novamente depois de mudar os itens do simulador selecionados. A "
     "limpeza afetará somente os dispositivos e pastas de suporte marcados.",
     "更改所选模拟器项目后请重新运行试运行。清理只会影响勾选的模拟器设备和支持文件夹。"},
    {"dev_cleanup.guided_hint.run_preflight_for_core_simulator",
     "Open the CoreSimulator list, review the detected simulator devices and run preflight.",
     "Откройте список CoreSimulator, проверьте найденные устройства симулятора и запустите "
     "предварительную проверку.",
     "Öffne die CoreSimulator-Liste, prüfe die gefundenen Simulatorgeräte und starte die "
     "Vorabprüfung.",
     "Abre la lista de CoreSimulator, revisa los dispositivos del simulador detectados y "
     "ejecuta la comprobación previa.",
     "Ouvrez la liste CoreSimulator, vérifiez les appareils du simulateur détectés et lancez la "
     "vérification préalable.",
     "CoreSimulator "
     "の一覧を開き、検出されたシミュレータデバイスを確認して事前チェックを実行してください。",
     "CoreSimulator 목록을 열고 감지된 시뮬레이터 기기를 검토한 뒤 사전 점검을 실행하세요.",
     "Open de CoreSimulator-lijst, controleer de gevonden simulatorapparaten en voer de "
     "voorcontrole uit.",
     "Abra a lista do CoreSimulator, revise os dispositivos do simulador detectados e execute a "
     "verificação prévia.",
     "打开 CoreSimulator 列表，检查检测到的模拟器设备并运行预检。"},
    {"dev_cleanup.consequence.core_simulator.only_selected_items",
     "Only the selected simulator devices and support folders will be removed. Unticked "
     "simulator items stay in CoreSimulator.",
     "Будут удалены только выбранные устройства симулятора и папки поддержки. Неотмеченные "
     "элементы останутся в CoreSimulator.",
     "Nur die ausgewählten Simulatorgeräte und Support-Ordner werden entfernt. Nicht markierte "
     "Einträge bleiben in CoreSimulator.",
     "Solo se eliminarán los dispositivos y carpetas de soporte seleccionados. Los elementos sin "
     "marcar se quedan en CoreSimulator.",
     "Seuls les appareils et dossiers de support sélectionnés seront supprimés. Les éléments non "
     "cochés restent dans CoreSimulator.",
     "選択したシミュレータデバイスとサポートフォルダだけが削除されます。チェックしていない項目は "
     "CoreSimulator に残ります。",
     "선택한 시뮬레이터 기기와 지원 폴더만 제거됩니다. 선택하지 않은 항목은 CoreSimulator에 "
     "남습니다.",
     "Alleen de geselecteerde simulatorapparaten en ondersteuningsmappen worden verwijderd. "
     "Niet-aangevinkte onderdelen blijven in CoreSimulator.",
     "Somente os dispositivos e pastas de suporte selecionados serão removidos. Os itens "
     "desmarcados permanecem no CoreSimulator.",
     "只会移除所选的模拟器设备和支持文件夹。未勾选的项目会保留在 CoreSimulator 中。"},
};

// The items of this kind are versions, each with its support folder, so the texts speak of keeping
// versions but of removing or keeping folders. The preflight and consequence texts leave the name
// Device Support in English in the translations as well, while the other two translate the term.
// The consequence text promises that unticked folders stay, so it holds only as long as the
// clean-up of this profile removes nothing but the ticked entries.
const GuidedReviewKindTexts deviceSupportTexts{
    {"dev_cleanup.guided_hint.select_device_support_items_before_dry_run",
     "Untick the device support versions you want to keep and leave at least one version "
     "selected for review.",
     "Снимите отметки с версий поддержки устройств, которые хотите сохранить, и оставьте "
     "выбранной хотя бы одну версию для проверки.",
     "Entferne die Häkchen bei den Geräte-Support-Versionen, die du behalten möchtest, und lass "
     "mindestens eine Version zur Prüfung ausgewählt.",
     "Desmarca las versiones de soporte de dispositivos que quieras conservar y deja al menos "
     "una seleccionada para revisarla.",
     "Décochez les versions de support d’appareil à conserver et laissez au moins une version "
     "sélectionnée pour la vérification.",
     "残したいデバイスサポートのバージョンのチェックを外し、確認用に少なくとも1つのバージョンを選択"
     "したままにしてください。",
     "유지할 기기 지원 버전의 선택을 해제하고 검토할 버전을 하나 이상 선택된 상태로 두세요.",
     "Vink de apparaatondersteuningsversies uit die je wilt houden en laat minstens één versie "
     "geselecteerd voor controle.",
     "Desmarque as versões de suporte a dispositivos que deseja manter e deixe pelo menos uma "
     "selecionada para revisão.",
     "取消勾选要保留的设备支持版本，并至少保留一个版本处于选中状态以供检查。"},
    {"dev_cleanup.guided_hint.run_dry_run_for_selected_device_support",
     "Run Dry Run again after changing the selected device support versions. Cleanup will "
     "affect only the ticked iOS support folders.",
     "После изменения выбора версий поддержки устройств снова запустите пробный прогон. "
     "Очистка затронет только отмеченные папки поддержки iOS.",
     "Führe nach dem Ändern der Versionsauswahl den Probelauf erneut aus. Die Bereinigung "
     "betrifft nur die markierten iOS-Support-Ordner.",
     "Vuelve a ejecutar la prueba tras cambiar las versiones seleccionadas. La limpieza solo "
     "afectará a las carpetas de soporte de iOS marcadas.",
     "Relancez la simulation après avoir modifié les versions sélectionnées. Le nettoyage ne "
     "touchera que les dossiers de support iOS cochés.",
     "選択したデバイスサポートのバージョンを変更したら、ドライランをもう一度実行してください。クリ"
     "ーンアップの対象はチェックした "
     "iOS サポートフォルダだけです。",
     "선택한 기기 지원 버전을 바꾼 뒤 시험 실행을 다시 하세요. 정리는 선택한 iOS 지원 폴더에만 "
     "적용됩니다.",
     "Voer de proefrun opnieuw uit nadat je de geselecteerde versies hebt gewijzigd. De "
     "opschoning raakt alleen de aangevinkte iOS-ondersteuningsmappen.",
     "Execute a simulação novamente depois de mudar as versões selecionadas. A limpeza afetará "
     "somente as pastas de suporte do iOS marcadas.",
     "更改所选设备支持版本后请重新运行试运行。清理只会影响勾选的 iOS 支持文件夹。"},
    {"dev_cleanup.guided_hint.run_preflight_for_device_support",
     "Open the Device Support list, review the detected iOS versions and run preflight.",
     "Откройте список Device Support, проверьте найденные версии iOS и запустите "
     "предварительную проверку.",
     "Öffne die Device-Support-Liste, prüfe die gefundenen iOS-Versionen und starte die "
     "Vorabprüfung.",
     "Abre la lista de Device Support, revisa las versiones de iOS detectadas y ejecuta la "
     "comprobación previa.",
     "Ouvrez la liste Device Support, vérifiez les versions iOS détectées et lancez la "
     "vérification préalable.",
     "Device Support の一覧を開き、検出された iOS "
     "バージョンを確認して事前チェックを実行してください。",
     "Device Support 목록을 열고 감지된 iOS 버전을 검토한 뒤 사전 점검을 실행하세요.",
     "Open de Device Support-lijst, controleer de gevonden iOS-versies en voer de voorcontrole "
     "uit.",
     "Abra a lista do Device Support, revise as versões do iOS detectadas e execute a "
     "verificação prévia.",
     "打开 Device Support 列表，检查检测到的 iOS 版本并运行预检。"},
    {"dev_cleanup.consequence.device_support.only_selected_items",
     "Only the selected iOS Device Support versions will be removed. Unticked support folders "
     "stay in Xcode DeviceSupport.",
     "Будут удалены только выбранные версии iOS Device Support. Неотмеченные папки поддержки "
     "останутся в Xcode DeviceSupport.",
     "Nur die ausgewählten iOS-Device-Support-Versionen werden entfernt. Nicht markierte "
     "Support-Ordner bleiben in Xcode DeviceSupport.",
     "Solo se eliminarán las versiones de iOS Device Support seleccionadas. Las carpetas sin "
     "marcar se quedan en Xcode DeviceSupport.",
     "Seules les versions iOS Device Support sélectionnées seront supprimées. Les dossiers non "
     "cochés restent dans Xcode DeviceSupport.",
     "選択した iOS Device Support のバージョンだけが削除されます。チェックしていないフォルダは "
     "Xcode "
     "DeviceSupport に残ります。",
     "선택한 iOS Device Support 버전만 제거됩니다. 선택하지 않은 지원 폴더는 Xcode DeviceSupport에 "
     "남습니다.",
     "Alleen de geselecteerde iOS Device Support-versies worden verwijderd. Niet-aangevinkte "
     "mappen blijven in Xcode DeviceSupport.",
     "Somente as versões do iOS Device Support selecionadas serão removidas. As pastas "
     "desmarcadas permanecem em Xcode DeviceSupport.",
     "只会移除所选的 iOS Device Support 版本。未勾选的支持文件夹会保留在 Xcode DeviceSupport 中。"},
};

// The keys do not follow one pattern that could be built from a kind name: the first says
// "emulators" where the other three say "avd", and the fourth sits under "consequence" instead of
// "guided_hint". They are therefore written out whole and have to be changed one by one. The dry
// run and consequence texts announce that the related .ini files go together with the AVD folders,
// in each of the ten languages, so a change to what is removed means editing twenty strings here.
const GuidedReviewKindTexts virtualDeviceTexts{
    {"dev_cleanup.guided_hint.select_emulators_before_dry_run",
     "Untick the AVDs you want to keep and leave at least one emulator selected for review.",
     "Снимите отметки с AVD, которые хотите сохранить, и оставьте выбранным хотя бы один "
     "эмулятор для проверки.",
     "Entferne die Häkchen bei den AVDs, die du behalten möchtest, und lass mindestens einen "
     "Emulator zur Prüfung ausgewählt.",
     "Desmarca los AVD que quieras conservar y deja al menos un emulador seleccionado para "
     "revisarlo.",
     "Décochez les AVD à conserver et laissez au moins un émulateur sélectionné pour la "
     "vérification.",
     "残したい AVD "
     "のチェックを外し、確認用に少なくとも1つのエミュレータを選択したままにしてください。",
     "유지할 AVD의 선택을 해제하고 검토할 에뮬레이터를 하나 이상 선택된 상태로 두세요.",
     "Vink de AVD’s uit die je wilt houden en laat minstens één emulator geselecteerd voor "
     "controle.",
     "Desmarque os AVDs que deseja manter e deixe pelo menos um emulador selecionado para "
     "revisão.",
     "取消勾选要保留的 AVD，并至少保留一个模拟器处于选中状态以供检查。"},
    {"dev_cleanup.guided_hint.run_dry_run_for_selected_avd",
     "Run Dry Run again after changing the selected AVDs. Only the ticked emulators and related "
     ".ini files will be removed.",
     "После изменения выбора AVD снова запустите пробный прогон. Будут удалены только "
     "отмеченные эмуляторы и связанные файлы .ini.",
     "Führe nach dem Ändern der AVD-Auswahl den Probelauf erneut aus. Nur die markierten "
     "Emulatoren und ihre .ini-Dateien werden entfernt.",
     "Vuelve a ejecutar la prueba tras cambiar los AVD seleccionados. Solo se eliminarán los "
     "emuladores marcados y sus archivos .ini.",
     "Relancez la simulation après avoir modifié les AVD sélectionnés. Seuls les émulateurs "
     "cochés et leurs fichiers .ini seront supprimés.",
     "選択した AVD "
     "を変更したら、ドライランをもう一度実行してください。チェックしたエミュレータと関連する "
     ".ini ファイルだけが削除されます。",
     "선택한 AVD를 바꾼 뒤 시험 실행을 다시 하세요. 선택한 에뮬레이터와 관련 .ini 파일만 "
     "제거됩니다.",
     "Voer de proefrun opnieuw uit nadat je de AVD-selectie hebt gewijzigd. Alleen de "
     "aangevinkte emulators en hun .ini-bestanden worden verwijderd.",
     "Execute a simulação novamente depois de mudar os AVDs selecionados. Somente os emuladores "
     "marcados e os arquivos .ini relacionados serão removidos.",
     "更改所选 AVD 后请重新运行试运行。只会移除勾选的模拟器及相关的 .ini 文件。"},
    {"dev_cleanup.guided_hint.run_preflight_for_avd",
     "Open the AVD list, review the detected devices and run preflight.",
     "Откройте список AVD, проверьте найденные устройства и запустите предварительную "
     "проверку.",
     "Öffne die AVD-Liste, prüfe die gefundenen Geräte und starte die Vorabprüfung.",
     "Abre la lista de AVD, revisa los dispositivos detectados y ejecuta la comprobación "
     "previa.",
     "Ouvrez la liste des AVD, vérifiez les appareils détectés et lancez la vérification "
     "préalable.",
     "AVD の一覧を開き、検出されたデバイスを確認して事前チェックを実行してください。",
     "AVD 목록을 열고 감지된 기기를 검토한 뒤 사전 점검을 실행하세요.",
     "Open de AVD-lijst, controleer de gevonden apparaten en voer de voorcontrole uit.",
     "Abra a lista de AVDs, revise os dispositivos detectados e execute a verificação prévia.",
     "打开 AVD 列表，检查检测到的设备并运行预检。"},
    {"dev_cleanup.consequence.avd.only_selected_items",
     "Only the selected AVD folders and their related .ini files will be removed.",
     "Будут удалены только выбранные папки AVD и связанные с ними файлы .ini.",
     "Nur die ausgewählten AVD-Ordner und ihre .ini-Dateien werden entfernt.",
     "Solo se eliminarán las carpetas AVD seleccionadas y sus archivos .ini.",
     "Seuls les dossiers AVD sélectionnés et leurs fichiers .ini seront supprimés.",
     "選択した AVD フォルダと関連する .ini ファイルだけが削除されます。",
     "선택한 AVD 폴더와 관련 .ini 파일만 제거됩니다.",
     "Alleen de geselecteerde AVD-mappen en hun .ini-bestanden worden verwijderd.",
     "Somente as pastas AVD selecionadas e seus arquivos .ini relacionados serão removidos.",
     "只会移除所选的 AVD 文件夹及其相关的 .ini 文件。"},
};

// Names no kind of item, so it stands outside the four tables and also fits profiles for which
// guidedReviewKindTexts returns null. It asks the user to select something, whereas the
// nothingSelected texts of the tables ask to untick what should be kept. The fields follow the
// same positional order as in the tables.
const InlineTranslatedText selectReviewItemsBeforeDryRun{
    "dev_cleanup.status.select_review_items_before_dry_run",
    "Select at least one item to review and remove.",
    "Выберите хотя бы один элемент для проверки и удаления.",
    "Wähle mindestens ein Element zum Prüfen und Entfernen aus.",
    "Selecciona al menos un elemento para revisar y eliminar.",
    "Sélectionnez au moins un élément à vérifier et à supprimer.",
    "確認して削除する項目を少なくとも1つ選択してください。",
    "검토하고 제거할 항목을 하나 이상 선택하세요.",
    "Selecteer minstens één item om te controleren en te verwijderen.",
    "Selecione pelo menos um item para revisar e remover.",
    "请至少选择一个要检查和移除的项目。"};

} // namespace

// The constant has internal linkage, so other translation units can reach it only through this
// function. The reference stays valid until the program ends, and unlike the result of
// guidedReviewKindTexts it needs no null check.
const InlineTranslatedText& selectReviewItemsBeforeDryRunText() {
    return selectReviewItemsBeforeDryRun;
}

// Lower-cases a copy of the code and returns the field of the first matching prefix, or English
// when none matches. The result is a view of the field's own characters, not of the local copy, so
// it outlives this call; for the texts of this file it refers to string literals, which last as
// long as the program. For example "de-AT" becomes "de-at", matches "de" and yields german. A
// field that was left empty is returned empty, without falling back to English.
std::string_view InlineTranslatedText::pick(std::string_view languageCode) const {
    // The parameter is a read-only view of the caller's characters, so lower-casing needs an owned
    // copy.
    std::string code(languageCode);
    // Taking each character as unsigned char matters: std::tolower is undefined for negative
    // values other than EOF, and a plain char above 127 is negative on platforms where char is
    // signed. The lower-casing makes "RU", "Ru" and "ru" equal, so the prefixes below must
    // themselves be written in lower case or they would never match.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char character) { return std::tolower(character); });
    // Captures the lower-cased copy by reference, so it has to be created after the transform's
    // target and used only within this call.
    const auto startsWith = [&](std::string_view prefix) { return code.starts_with(prefix); };
    // Two letters are enough here, so region and script suffixes need no parsing: "ru-RU" and
    // "ru_RU" both match. The prefixes of the different languages exclude one another, so the
    // order of the tests does not affect the result.
    if (startsWith("ru"))
        return russian;
    if (startsWith("de"))
        return german;
    if (startsWith("es"))
        return spanish;
    if (startsWith("fr"))
        return french;
    // Accepts the country code "jp" next to the language code "ja", so both "ja-JP" and a bare
    // "jp" give Japanese.
    if (startsWith("ja") || startsWith("jp"))
        return japanese;
    if (startsWith("ko"))
        return korean;
    if (startsWith("nl"))
        return dutch;
    // There is a single Portuguese text, so "pt-BR", "pt-PT" and plain "pt" share it.
    if (startsWith("pt"))
        return portugueseBrazil;
    // Chinese is matched more narrowly than the other languages because only the simplified script
    // has a text. "zh-Hans-SG" passes the first test, a bare "zh" the second and "zh-CN" the
    // third. The bare code is compared for equality on purpose: as a prefix it would also catch
    // "zh-hant" and "zh-tw", which are meant to reach the English fallback.
    if (startsWith("zh-hans") || code == "zh" || startsWith("zh-cn"))
        return chineseSimplified;
    // Reached for English codes, for an empty code and for languages without a field, such as
    // "it". A new language needs a field in the struct, a string at the same position in all
    // seventeen texts and a test above this line.
    return english;
}

// Maps a profile to its table by address, without copying. The tables have static storage, so the
// pointer stays valid until the program ends and the caller must not delete it. Callers have to
// test for null before they read a text, since only four profiles have a table.
const GuidedReviewKindTexts* guidedReviewKindTexts(DevProfileID id) {
    switch (id) {
    case DevProfileID::xcodeArchives:
        return &archiveTexts;
    case DevProfileID::xcodeCoreSimulator:
        return &coreSimulatorTexts;
    case DevProfileID::xcodeDeviceSupport:
        return &deviceSupportTexts;
    case DevProfileID::androidEmulatorArtifacts:
        return &virtualDeviceTexts;
    // Covers the profiles without their own table. Because of this branch the compiler has no
    // reason to warn about an unhandled enumerator, so a new profile gets null here until a case
    // and a table are added for it.
    default:
        return nullptr;
    }
}

} // namespace kelvane
