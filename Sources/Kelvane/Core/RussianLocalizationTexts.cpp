#include "Kelvane/Core/LocalizationTable.h"

namespace kelvane {

LocalizationTable russianLocalizationTexts() {
    return {
        {"active_operation.disk_post_processing.title", "Карта диска готовится"},
        {"app_uninstaller.completion.action.empty_trash", "Очистить корзину"},
        {"app_uninstaller.completion.action.open_trash", "Открыть корзину"},
        {"app_uninstaller.completion.action.remove_another", "Удалить ещё одно"},
        {"app_uninstaller.completion.action.undo", "Отменить"},
        {"app_uninstaller.completion.action.undo.countdown", "Отменить · %@s"},
        {"app_uninstaller.completion.action.view_leftovers", "Посмотреть остатки →"},
        {"app_uninstaller.completion.elevated.subtitle",
         "Удалено с правами администратора, место уже освобождено"},
        {"app_uninstaller.completion.empty_trash.confirm.cancel", "Отмена"},
        {"app_uninstaller.completion.empty_trash.confirm.confirm", "Очистить"},
        {"app_uninstaller.completion.empty_trash.confirm.message",
         "Это действие удалит ВСЕ файлы из корзины необратимо. Продолжить?"},
        {"app_uninstaller.completion.empty_trash.confirm.title", "Очистить корзину?"},
        {"app_uninstaller.completion.leftovers.remaining",
         "{count, plural, one {Осталось %@ в # файле} other {Осталось %@ в # файлах}}"},
        {"app_uninstaller.completion.permanent.explanation",
         "Приложение удалено навсегда. Место на диске уже освобождено."},
        {"app_uninstaller.completion.permanent.subtitle", "Место уже освобождено"},
        {"app_uninstaller.completion.title", "%@ удалён"},
        {"app_uninstaller.completion.trash.explanation",
         "Приложение находится в корзине. Место на диске освободится после её очистки."},
        {"app_uninstaller.completion.trash.subtitle", "Место вернётся после очистки корзины"},
        {"app_uninstaller.removed_app.card.files_count",
         "{count, plural, one {# файл найден} few {# файла найдено} other {# файлов найдено}}"},
        {"app_uninstaller.results.apps_count",
         "{count, plural, one {# приложение} few {# приложения} other {# приложений}}"},

        // Duplicate Review: the counts of the selection and of the Move-to-Trash alert.
        {"dev_cleanup.archives.card_preview", "Выбрано архивов: %1$@ из %2$@ · %3$@%@"},
        {"dev_cleanup.avd.card_preview", "Выбрано AVD: %1$@ из %2$@ · %3$@%@"},
        {"dev_cleanup.core_simulator.card_preview",
         "Выбрано элементов симулятора: %1$@ из %2$@ · устройств: %3$@ · %4$@%@"},
        {"dev_cleanup.device_support.card_preview",
         "Выбрано папок поддержки: %1$@ из %2$@ · моделей устройств: %3$@ · %4$@%@"},
        {"dev_cleanup.onboarding.risk_review.body",
         "Начните с пробного прогона, проверьте выбранные элементы и учитывайте метки «безопасно», "
         "«осторожно» и «опасно». Пакетное применение охватывает только безопасные профили; "
         "остальные сначала проверяются."},
        {"dev_cleanup.onboarding.risk_review.title", "Сначала пробный прогон"},
        {"duplicate_folder_review.apply.confirm.message",
         "{folders, plural, one {# выбранная папка} few {# выбранные папки} other {# выбранных "
         "папок}} из {groups, plural, one {# группы} other {# групп}} будут перемещены в Корзину "
         "после точной проверки дерева. Выбрано логически: %@."},
        {"duplicate_review.apply.confirm.message",
         "{copies, plural, one {# выбранная копия} few {# выбранные копии} other {# выбранных "
         "копий}} из {groups, plural, one {# группы} other {# групп}} будут перемещены в Корзину "
         "после финальной проверки. Выбрано логически: %@. Ожидаемая физическая экономия: %@. "
         "Физическая экономия может быть меньше для копий при записи (reflink), жёстких ссылок, "
         "разреженных и облачных файлов."},
        {"duplicate_review.workflow.select.done",
         "{count, plural, one {Выбрана # копия.} few {Выбраны # копии.} other {Выбрано # "
         "копий.}}"},

        // Home: attention, next step and the returning dashboard's header texts.
        {"home.attention.title.grouped_supplemental",
         "Некоторые защищённые зоны остаются вне обзора"},
        {"home.attention.message.grouped_supplemental",
         "Последний анализ по-прежнему пригоден. Раздел «Разрешения» теперь объединяет "
         "пропущенные при скане события в необязательные защищённые зоны ({count, number, "
         "integer}), поэтому проверяйте "
         "доступ, только если хотите расширить охват следующего скана."},
        {"home.attention.message.limited_access_with_warning",
         "Последний анализ по-прежнему пригоден, но система пропустила несколько путей. Открывайте "
         "«Разрешения», только если хотите расширить охват следующего скана. Последнее "
         "предупреждение: %@"},
        {"home.attention.message.limited_access",
         "Последний анализ по-прежнему пригоден, но система пропустила несколько путей. Открывайте "
         "«Разрешения», только если хотите расширить охват следующего скана."},
        {"home.next_step.message.grouped_supplemental",
         "Вы можете продолжать изучать текущий результат. Раздел «Разрешения» сейчас объединяет "
         "пропущенные при скане события в необязательные защищённые зоны ({count, number, "
         "integer}); их можно не "
         "включать, если они не нужны в следующем скане."},
        {"home.next_step.message.limited_access",
         "Вы можете продолжать изучать текущий результат. Открывайте «Разрешения», только если "
         "хотите, чтобы следующий скан охватил больше защищённых путей."},
        {"home.subtitle.developer",
         "Продолжайте последний анализ, переходите к сценариям очистки и к данным разработчика, "
         "когда они важны."},
        {"home.quick_actions.message.secondary_only",
         "У очистки для разработчиков уже есть своя карточка выше. Используйте эти ярлыки, когда "
         "главный следующий шаг сделан."},
        {"home.quick_actions.message",
         "Эти ярлыки всегда под рукой, но не должны отвлекать от основного пути."},

        // Home: first-run checklist.
        {"home.first_run.checklist.message",
         "Это лишь подсказка: сама она никогда не запускает сканирование или очистку."},
        {"home.first_run.checklist.permissions.message.ready",
         "Доступ к домашней папке готов для самого безопасного первого скана."},
        {"home.first_run.checklist.permissions.message",
         "Узнайте, почему система может запросить доступ к папкам перед первым сканом."},
        {"home.first_run.checklist.home_scan.message",
         "Оставьте выбранной домашнюю папку и нажмите главную кнопку скана, когда будете готовы."},
        {"home.first_run.checklist.review.title", "Просмотреть карту диска и крупнейшие файлы"},
        {"home.first_run.checklist.review.message",
         "Изучите самые большие папки и файлы, прежде чем собирать что-либо для очистки."},
        {"home.first_run.checklist.review.message.locked",
         "Разделы для просмотра станут полезны после завершения первого скана."},
        {"home.first_run.checklist.dev_cleanup.message",
         "Открывайте найденные кэши разработчика только после безопасного первого скана."},
        {"home.first_run.checklist.reports.message",
         "Сделайте снимок после просмотра, если позже понадобится сравнение «до и после»."},

        // Home: first-run guidance.
        {"home.first_run.cta.choose_home", "Выбрать домашнюю папку и запустить анализ"},
        {"home.first_run.recommendation.message.home",
         "Домашняя папка выбрана заранее: для большинства это самый безопасный первый проход. "
         "Сначала вы получите карту диска и крупнейшие файлы, а очистка остаётся за просмотром и "
         "подтверждением."},
        {"home.first_run.recommendation.message.developer",
         "Выберите папку разработчика, если сначала нужны места Xcode, Docker, Node и "
         "симуляторов. Перед очисткой вы всё равно сможете всё просмотреть."},
        {"home.first_run.recommendation.message.custom",
         "Выберите свою папку, если уже знаете, какой проект, диск или рабочую папку хотите "
         "изучить первыми. Kelvane всё равно начинает с анализа, а не с удаления."},
        {"home.first_run.preview.disk_map.subtitle",
         "Посмотрите, где лежат самые большие папки и пакеты, прежде чем что-либо трогать."},
        {"home.first_run.preview.largest.subtitle",
         "Отсортируйте самых крупных потребителей и решите, что действительно стоит удалить."},
        {"home.first_run.preview.dev_cleanup.subtitle",
         "Проверьте кэши Xcode, Docker, Node и симуляторов с действиями, учитывающими риск."},
        {"home.first_run.preview.uninstaller.subtitle",
         "Составьте план удаления и проверьте остатки до любого необратимого действия."},
        {"home.first_run.preview.reports.subtitle",
         "Делайте снимки, сравнивайте контрольные точки и экспортируйте данные «до и после»."},
        {"home.first_run.step.analyze.subtitle",
         "Просканируйте папку локально и постройте первую карту хранилища."},
        {"home.first_run.step.review.subtitle",
         "Изучите самых крупных потребителей и заблокированные пути, прежде чем принимать "
         "решения."},
        {"home.first_run.step.clean.subtitle",
         "Ничего не удаляется автоматически. Предпросмотр и подтверждения остаются под вашим "
         "контролем."},

        // Cleanup: a history the disk did not take.
        {"cleanup.history.save_failed", "Не удалось сохранить историю очистки: %@"},
        {"cleanup.history.clear_failed", "Не удалось очистить историю очистки: %@"},
        {"largest.loading.cancel", "Отмена"},

        // Integrations: the MCP endpoint's screen and status line.
        {"integrations.mcp.status.token_save_failed",
         "Не удалось сохранить новый токен MCP, поэтому действует прежний: %@"},
        {"integrations.mcp.status.token_store_unavailable",
         "Не удалось прочитать токен MCP из хранилища учётных данных, поэтому сервер остаётся "
         "остановленным: %@"},
        {"integrations.workspace.subtitle",
         "Подключайте локальных ИИ-агентов через MCP-точку только для чтения. Состояние, "
         "учётные данные и настройки приватности остаются на этом компьютере."},

        {"permissions.linux.no_settings_pane",
         "В Linux нет панели настроек конфиденциальности. Kelvane читает то, что может читать ваша "
         "учётная запись: измените владельца или права папки либо выберите другую папку, затем "
         "обновите."},
    };
}

} // namespace kelvane
