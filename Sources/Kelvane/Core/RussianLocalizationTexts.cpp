#include "Kelvane/Core/LocalizationTable.h"

namespace kelvane {

LocalizationTable russianLocalizationTexts() {
    return {
        {"active_operation.disk_post_processing.title", "Карта диска готовится"},
        {"app_uninstaller.access.action.recheck", "Перепроверить доступ"},
        {"app_uninstaller.access.banner.message.partial",
         "{count, plural, one {%@ уже удалено, но # оставшийся файл (%@) ждёт дочистки. "
         "Защищённые хвосты всё ещё могут требовать App Management.} few {%@ уже удалено, но # "
         "оставшихся файла (%@) ждут дочистки. Защищённые хвосты всё ещё могут требовать App "
         "Management.} other {%@ уже удалено, но # оставшихся файлов (%@) ждут дочистки. "
         "Защищённые хвосты всё ещё могут требовать App Management.}}"},
        {"app_uninstaller.access.banner.title.checking", "Проверяем доступ для удаления"},
        {"app_uninstaller.access.last_checked", "Последняя проверка доступа: %@"},
        {"app_uninstaller.access.troubleshooting.subtitle",
         "Открывайте, только если защищённые файлы остаются заблокированными."},
        {"app_uninstaller.access.troubleshooting.title", "Если файлы всё ещё недоступны"},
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
        {"duplicate_folder_review.status.updated_after_undo",
         "Обзор точных папок обновлён после отмены."},
        {"duplicate_review.apply.confirm.message",
         "{copies, plural, one {# выбранная копия} few {# выбранные копии} other {# выбранных "
         "копий}} из {groups, plural, one {# группы} other {# групп}} будут перемещены в Корзину "
         "после финальной проверки. Выбрано логически: %@. Ожидаемая физическая экономия: %@. "
         "Физическая экономия может быть меньше для копий при записи (reflink), жёстких ссылок, "
         "разреженных и облачных файлов."},
        {"duplicate_review.status.updated_after_undo", "Обзор дубликатов обновлён после отмены."},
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

        // Reports, with the shared texts its screen shows.
        {"common.cancel", "Отмена"},
        {"common.delete", "Удалить"},
        {"common.not_available_short", "н/д"},
        {"common.open_in_finder", "Показать в Файлах"},
        {"reports.baseline.badge", "Исходный"},
        {"reports.baseline.picker", "Исходный"},
        {"reports.baseline.select", "Выберите исходный снимок"},
        {"reports.baseline.set_button", "Сделать исходным"},
        {"reports.build_diff_button", "Построить сравнение"},
        {"reports.builder.message",
         "Держите выбор и фильтры здесь компактными. Главным на экране остаётся блок результатов "
         "ниже."},
        {"reports.builder.minimum_delta", "Минимальное изменение"},
        {"reports.builder.rows", "Строк"},
        {"reports.builder.status.incomplete", "Выберите пару"},
        {"reports.builder.status.ready", "Пара готова"},
        {"reports.capture_latest_snapshot_button", "Создать снимок по последнему скану"},
        {"reports.comparison_results.title", "Результаты сравнения"},
        {"reports.delete_snapshot.confirmation.message",
         "Данные снимка будут удалены из локальной истории отчётов."},
        {"reports.delete_snapshot.confirmation.title", "Удалить снимок?"},
        {"reports.diff.change_kind.grew", "Вырос"},
        {"reports.diff.change_kind.new", "Новый"},
        {"reports.diff.change_kind.removed", "Удалён"},
        {"reports.diff.change_kind.shrank", "Уменьшился"},
        {"reports.diff.change_kind.unchanged", "Без изменений"},
        {"reports.diff.direct_files.title", "Файлы в самой папке"},
        {"reports.diff.drill_down_button", "Показать содержимое"},
        {"reports.diff.empty_scope.message",
         "Вернитесь к родительской папке или уменьшите фильтр минимального изменения."},
        {"reports.diff.empty_scope.title", "На этом уровне изменений нет"},
        {"reports.diff.open_in_finder.missing_path", "Путь больше не существует: %@"},
        {"reports.diff.open_in_finder.success", "%@ открыт в файловом менеджере."},
        {"reports.diff.row.delta", "Изменение %@"},
        {"reports.diff.row.new", "Стало %@"},
        {"reports.diff.row.old", "Было %@"},
        {"reports.diff.same_root_required",
         "Выберите исходный и целевой снимки одной и той же просканированной папки."},
        {"reports.diff_builder.title", "Построение сравнения"},
        {"reports.duplicates.delta.latest_only",
         "Завершён только один поиск дубликатов, поэтому изменение между сканами пока "
         "недоступно."},
        {"reports.duplicates.delta.message",
         "Группы %@ · логический объём дубликатов %@ · логически освобождаемо %@ · %@."},
        {"reports.duplicates.delta.physical_unknown", "изменение физической экономии неизвестно"},
        {"reports.duplicates.delta.title", "Последний поиск дубликатов против предыдущего"},
        {"reports.duplicates.empty.title", "Отчёт о дубликатах не загружен"},
        {"reports.duplicates.error.refresh_before_export",
         "Обновите данные о дубликатах перед экспортом."},
        {"reports.duplicates.error.refresh_failed", "Не удалось обновить данные о дубликатах: %@"},
        {"reports.duplicates.error.title", "Ошибка данных о дубликатах"},
        {"reports.duplicates.export_error.failed_with_reason",
         "Не удалось экспортировать отчёт о дубликатах: %@"},
        {"reports.duplicates.export_markdown_button", "Экспорт дубликатов в Markdown"},
        {"reports.duplicates.export_panel.message", "Выберите, куда сохранить отчёт о дубликатах."},
        {"reports.duplicates.export_panel.title", "Экспорт отчёта о дубликатах"},
        {"reports.duplicates.export_status.exported_to_path",
         "Отчёт о дубликатах экспортирован в %@."},
        {"reports.duplicates.export_status.exporting", "Экспорт отчёта о дубликатах (%@)..."},
        {"reports.duplicates.export_status.failed",
         "Не удалось экспортировать отчёт о дубликатах."},
        {"reports.duplicates.location.subtitle",
         "{groups, plural, one {# группа} few {# группы} many {# групп} other {# группы}} · "
         "{files, plural, one {# файл} few {# файла} many {# файлов} other {# файла}}"},
        {"reports.duplicates.locations.empty.message",
         "Запустите поиск дубликатов, чтобы сохранить группы дубликатов и их расположение."},
        {"reports.duplicates.locations.empty.title", "Расположений дубликатов пока нет"},
        {"reports.duplicates.locations.title", "Основные расположения"},
        {"reports.duplicates.message",
         "Данные поиска дубликатов только для чтения — для отчётов и экспорта. Физическая "
         "экономия остаётся оценкой."},
        {"reports.duplicates.metric.groups", "Группы"},
        {"reports.duplicates.metric.ignored", "Пропущено"},
        {"reports.duplicates.metric.logical", "Логически освобождаемо"},
        {"reports.duplicates.metric.physical", "Физически, оценка"},
        {"reports.duplicates.physical.unknown", "Неизвестно"},
        {"reports.duplicates.refresh", "Обновить"},
        {"reports.duplicates.status.failed", "Не удалось обновить данные о дубликатах."},
        {"reports.duplicates.status.idle", "Данные о дубликатах не обновляются."},
        {"reports.duplicates.status.loading", "Загрузка"},
        {"reports.duplicates.status.no_scans",
         "Сначала запустите поиск дубликатов, чтобы получить данные о них."},
        {"reports.duplicates.status.ready",
         "Данные о дубликатах готовы: {count, plural, one {# группа} few {# группы} many {# "
         "групп} other {# группы}}, логически освобождаемо %@."},
        {"reports.duplicates.status.refreshing", "Обновление данных о дубликатах..."},
        {"reports.duplicates.status.summary",
         "{count, plural, one {# группа} few {# группы} many {# групп} other {# группы}}"},
        {"reports.duplicates.title", "Данные о дубликатах"},
        {"reports.empty.explainer.message",
         "Создайте снимок после надёжного скана, а позже — ещё один снимок той же папки. Отчёты "
         "превратят эти контрольные точки в рост, уменьшение и экспортируемое сравнение «до и "
         "после»."},
        {"reports.empty.explainer.title", "Снимки делают изменения видимыми"},
        {"reports.empty.no_diff.title", "Сравнения пока нет"},
        {"reports.error.build_diff_before_export", "Перед экспортом постройте сравнение."},
        {"reports.export_csv_button", "Экспорт CSV"},
        {"reports.export_error.failed_with_reason", "Не удалось экспортировать отчёт: %@"},
        {"reports.export_error.not_local_file", "Выбранное место — не файл на этом компьютере: %@"},
        {"reports.export_json_button", "Экспорт JSON"},
        {"reports.export_markdown_button", "Экспорт Markdown"},
        {"reports.export_panel.message", "Выберите, куда сохранить отчёт о сравнении."},
        {"reports.export_panel.title", "Экспорт отчёта"},
        {"reports.export_status.exported_to_path", "Отчёт экспортирован в %@."},
        {"reports.export_status.exporting", "Экспорт отчёта (%@)..."},
        {"reports.export_status.failed", "Не удалось экспортировать отчёт."},
        {"reports.export_status.title", "Состояние экспорта"},
        {"reports.hero.eyebrow", "Сравнение во времени"},
        {"reports.hero.message.no_snapshots",
         "Снимки — это контрольные точки. Создайте один после надёжного скана, позже — ещё один, "
         "и Отчёты покажут, что на самом деле изменилось."},
        {"reports.hero.message.one_snapshot",
         "Одна контрольная точка готова. Создайте снимок той же папки ещё раз после очистки, "
         "установок или роста, чтобы сравнение стало полезным."},
        {"reports.hero.message.pair",
         "%@: %@ по сравнению с %@. Постройте или обновите сравнение ниже, чтобы увидеть, откуда "
         "взялось это изменение."},
        {"reports.hero.message.pair_with_signal",
         "%@: %@ по сравнению с %@. Самое заметное изменение — %@: %@."},
        {"reports.hero.message.select_pair",
         "Выберите два снимка одной папки. Отчёты покажут, что выросло, что уменьшилось и что "
         "появилось между ними."},
        {"reports.hero.title.no_snapshots", "Превратите сканы в историю «до и после»"},
        {"reports.hero.title.one_snapshot", "Создайте ещё один снимок, чтобы открыть сравнение"},
        {"reports.hero.title.select_pair", "Выберите пару «до и после»"},
        {"reports.metric.net_delta", "Итоговое изменение"},
        {"reports.metric.snapshots", "Снимки"},
        {"reports.no_diff.one_snapshot.message",
         "Создайте снимок той же папки ещё раз после очистки или нового роста. Отчёты полезны, "
         "когда можно сравнить две контрольные точки одной папки."},
        {"reports.no_diff.one_snapshot.title", "Одного снимка недостаточно для сравнения"},
        {"reports.no_diff.ready_pair.message",
         "Пара выбрана. Постройте сравнение, чтобы увидеть самый большой рост, уменьшение и "
         "новые пути в одном результате."},
        {"reports.no_diff.same_root.title", "Выберите снимки одной папки"},
        {"reports.onboarding.snapshot.body",
         "Создавайте снимки после надёжных сканов, выберите исходный и целевой снимки одной "
         "папки, затем постройте сравнение."},
        {"reports.onboarding.snapshot.title", "Отчёты строятся на снимках"},
        {"reports.preview.empty.message",
         "Как только исходный и целевой снимки относятся к одной папке, здесь появятся самый "
         "большой рост, уменьшение и новые области."},
        {"reports.preview.empty.title", "Сначала выберите пару"},
        {"reports.preview.message.no_pair",
         "Здесь можно понять пару, прежде чем разбирать каждую строку."},
        {"reports.preview.message.ready",
         "Эти главные сигналы взяты из {count, plural, one {# видимого изменения} few {# видимых "
         "изменений} many {# видимых изменений} other {# видимых изменений}} текущей пары «до и "
         "после»."},
        {"reports.preview.message.selected_pair",
         "Выбранная пара уже показывает направление изменений. Постройте или обновите сравнение, "
         "чтобы увидеть разбивку по строкам."},
        {"reports.preview.signal.grew", "Самый большой рост"},
        {"reports.preview.signal.grew.message",
         "Эта область выросла сильнее всего между выбранными контрольными точками."},
        {"reports.preview.signal.net.message",
         "Ещё до разбора строк выбранные снимки показывают общее направление изменений."},
        {"reports.preview.signal.net.subject", "Выбранная пара"},
        {"reports.preview.signal.new", "Новая область"},
        {"reports.preview.signal.new.message", "Этого пути не было в исходном снимке."},
        {"reports.preview.signal.shrank", "Самое большое уменьшение"},
        {"reports.preview.signal.shrank.message",
         "Это самое сильное уменьшение или удаление в текущей паре."},
        {"reports.preview.title", "Что изменилось: обзор"},
        {"reports.refresh_snapshots_button", "Обновить снимки"},
        {"reports.results.message.ready",
         "Главный результат: изменения по строкам, переход внутрь папок и экспорт, когда пара "
         "выбрана верно."},
        {"reports.results.message.waiting",
         "Когда пара будет готова, здесь появится основное сравнение «до и после»."},
        {"reports.results.status.count",
         "{count, plural, one {# изменение} few {# изменения} many {# изменений} other {# "
         "изменения}}"},
        {"reports.snapshot.capture_failed", "Не удалось создать снимок: %@"},
        {"reports.snapshot.captured_summary",
         "Создан %@ · %@ · {count, plural, one {# элемент} few {# элемента} many {# элементов} "
         "other {# элемента}}"},
        {"reports.snapshot.not_ready",
         "Данные для снимка ещё не готовы. Дождитесь окончания обработки."},
        {"reports.snapshot.preparation_failed", "Не удалось подготовить снимок: %@"},
        {"reports.snapshot.prepared_file_missing",
         "Подготовленные данные снимка отсутствуют. Дождитесь окончания обработки или повторите "
         "скан."},
        {"reports.snapshot.preparing", "Подготовка данных скана для снимка..."},
        {"reports.snapshot_timeline.title", "История снимков"},
        {"reports.status.building_diff", "Построение сравнения..."},
        {"reports.status.capture_failed", "Не удалось создать снимок."},
        {"reports.status.capturing", "Создание снимка..."},
        {"reports.status.delete_failed", "Не удалось удалить снимок."},
        {"reports.status.deleted", "Снимок удалён."},
        {"reports.status.deleting", "Удаление снимка..."},
        {"reports.status.diff_ready",
         "Сравнение готово: {count, plural, one {# изменение} few {# изменения} many {# "
         "изменений} other {# изменения}}, итог %@."},
        {"reports.status.idle", "Отчёты не заняты."},
        {"reports.status.loaded_snapshots",
         "Загружено: {count, plural, one {# снимок} few {# снимка} many {# снимков} other {# "
         "снимка}}."},
        {"reports.status.no_snapshots", "Снимков пока нет. Создайте первый по последнему скану."},
        {"reports.status.select_baseline_target", "Выберите исходный и целевой снимки."},
        {"reports.status.select_different", "Выберите для сравнения разные снимки."},
        {"reports.status.selected_unavailable", "Выбранные снимки недоступны."},
        {"reports.status.snapshot_captured",
         "Снимок создан: %@ ({count, plural, one {# запись} few {# записи} many {# записей} "
         "other {# записи}} о занятом месте)."},
        {"reports.subtitle",
         "История снимков, сравнения «что выросло» и экспортируемые результаты сравнения."},
        {"reports.target.badge", "Целевой"},
        {"reports.target.picker", "Целевой"},
        {"reports.target.select", "Выберите целевой снимок"},
        {"reports.target.set_button", "Сделать целевым"},
        {"reports.timeline.message",
         "Используйте эти контрольные точки как доказательства. Сравнение читается из выбранной "
         "пары, а не из элементов управления."},
        {"reports.timeline.status.count",
         "{count, plural, one {# контрольная точка} few {# контрольные точки} many {# "
         "контрольных точек} other {# контрольные точки}}"},
        {"scan.metric.discovered", "Найдено"},
        {"scan.metric.latest_scan", "Последний скан"},
        {"scan.metric.scanned", "Просканировано"},
        {"workspace.reports", "Отчёты"},
    };
}

} // namespace kelvane
