/*
 * Supplies the Russian interface texts as one table of pairs, each joining a dotted key to the
 * text for it. The text is either a finished sentence or a template: %@ and numbered forms such as
 * %1$@ mark values to be filled in, and ICU-style plural blocks choose a wording from a number.
 * Nothing is looked up, formatted or checked here, so a mistake in a template only shows when the
 * text is used. The keys are grouped by screen, with shared texts placed beside the screen that
 * shows them, and no state is kept between calls.
 */
#include "Kelvane/Core/LocalizationTable.h"

namespace kelvane {

// Builds the table afresh on each call and returns it by value, so callers share nothing through
// this function. Russian plural categories follow the last digits, not just one against several:
// with one, few and other branches, 21 takes one ("21 объект"), 3 takes few ("3 объекта"), and 5,
// whose category is many, falls back to other ("5 объектов"). Where a many branch exists, other
// holds the fraction form ("# файла"), so deleting many would turn 5 into "5 файла". Keep an other
// branch in each plural block, since ICU syntax requires it.
LocalizationTable russianLocalizationTexts() {
    // Adjacent literals join with nothing between them, so the space before a closing quote keeps
    // words apart. Unnumbered %@ marks carry no index, so moving one within a sentence can change
    // which value it shows; numbered marks let "duplicate_review.member.hidden" print %2$@ before
    // %1$@. Inside a plural block # is the number of the innermost block: with total 5 and done 3,
    // "{done, plural, other {#}} из # кандидатов" gives "3 из 5 кандидатов". The =1 selector
    // matches exactly 1, whereas one would also catch 21 and wrongly speak of a single running
    // app.
    return {
        {"active_operation.disk_post_processing.title", "Карта диска готовится"},
        {"app_uninstaller.access.action.recheck", "Перепроверить доступ"},
        {"app_uninstaller.access.action.reveal_host", "Показать хост (%@)"},
        {"app_uninstaller.access.action.reveal_runtime", "Показать %@"},
        {"app_uninstaller.access.actions.preview_invalidated",
         "Доступ мог измениться. Проверьте файлы ещё раз и запустите предпросмотр удаления, прежде "
         "чем что-либо удалять."},
        {"app_uninstaller.access.actions.recheck_required",
         "Перепроверьте доступ перед предпросмотром или удалением файлов."},
        {"app_uninstaller.access.actions.refreshing_hint",
         "Kelvane снова проверяет доступ. Дождитесь окончания проверки, прежде чем удалять файлы."},
        {"app_uninstaller.access.actions.stale_hint",
         "Доступ мог измениться в системных настройках. Перепроверьте доступ перед предпросмотром "
         "или удалением файлов."},
        {"app_uninstaller.access.banner.message.checking",
         "Kelvane проверяет, доступны ли защищённые папки приложений на этом компьютере."},
        {"app_uninstaller.access.banner.message.needs_consent",
         "План удаления можно посмотреть сразу, но защищённые пакеты и контейнеры могут не "
         "удаляться, пока не выдан доступ App Management. Если %@ нет в списке App Management, "
         "нажмите + и выберите его в папке Applications."},
        {"app_uninstaller.access.banner.message.partial",
         "{count, plural, one {%@ уже удалено, но # оставшийся файл (%@) ждёт дочистки. "
         "Защищённые хвосты всё ещё могут требовать App Management.} few {%@ уже удалено, но # "
         "оставшихся файла (%@) ждут дочистки. Защищённые хвосты всё ещё могут требовать App "
         "Management.} other {%@ уже удалено, но # оставшихся файлов (%@) ждут дочистки. "
         "Защищённые хвосты всё ещё могут требовать App Management.}}"},
        {"app_uninstaller.access.banner.message.partial.fallback",
         "Основной пакет приложения уже удалён, но часть хвостов ещё ждёт дочистки."},
        {"app_uninstaller.access.banner.message.retry_ready.preview",
         "Kelvane обновил проверку доступа после системных настроек. Просмотрите текущий план, "
         "затем продолжите предпросмотром удаления или перемещением в корзину."},
        {"app_uninstaller.access.banner.message.retry_ready.retry",
         "Kelvane обновил проверку доступа после системных настроек. Просмотрите оставшиеся файлы "
         "и нажмите «Повторить удаление», чтобы снова удалить тот же подтверждённый набор."},
        {"app_uninstaller.access.banner.message.returned",
         "Системные настройки уже открыты или только что открылись. Вернитесь сюда и нажмите "
         "«Перепроверить доступ» перед следующим предпросмотром или удалением."},
        {"app_uninstaller.access.banner.title.checking", "Проверяем доступ для удаления"},
        {"app_uninstaller.access.banner.title.needs_consent",
         "Защищённым файлам всё ещё нужен доступ App Management"},
        {"app_uninstaller.access.banner.title.partial",
         "Пакет приложения перемещён, но хвосты остались"},
        {"app_uninstaller.access.banner.title.retry_ready", "Доступ обновлён. Повторите удаление"},
        {"app_uninstaller.access.banner.title.returned", "Вернитесь сюда и перепроверьте доступ"},
        {"app_uninstaller.access.last_checked", "Последняя проверка доступа: %@"},
        {"app_uninstaller.access.recovery.step1", "1. Откройте App Management."},
        {"app_uninstaller.access.recovery.step2", "2. Если список пуст, нажмите + и добавьте %@."},
        {"app_uninstaller.access.recovery.step2.applications",
         "2. Если %@ нет в списке, нажмите + и выберите его в папке Applications."},
        {"app_uninstaller.access.recovery.step2.manual",
         "2. Если %@ нет в списке, нажмите + и выберите пакет этого приложения вручную."},
        {"app_uninstaller.access.recovery.step3", "3. Вернитесь в Kelvane."},
        {"app_uninstaller.access.recovery.step4", "4. Нажмите «Перепроверить доступ»."},
        {"app_uninstaller.access.recovery.step5", "5. Повторите удаление."},
        {"app_uninstaller.access.setup.blocked_summary",
         "Защищённые места всё ещё заблокированы: %@. Заблокировано файлов в выбранном приложении: "
         "%@."},
        {"app_uninstaller.access.troubleshooting.message.applications",
         "Используйте эти действия, если защищённые файлы остаются недоступными. Если %@ нет в "
         "списке App Management, нажмите + и выберите его в папке Applications. Затем вернитесь "
         "сюда и нажмите «Перепроверить доступ»."},
        {"app_uninstaller.access.troubleshooting.message.hosted",
         "Используйте эти действия, только если защищённые файлы остаются недоступными. При "
         "запуске из среды разработки App Management может приписать доступ программе-хосту, а не "
         "самому исполняемому файлу."},
        {"app_uninstaller.access.troubleshooting.message.manual",
         "Используйте эти действия, если защищённые файлы остаются недоступными. Если %@ нет в "
         "списке App Management, нажмите + и выберите пакет этого приложения вручную. Затем "
         "вернитесь сюда и нажмите «Перепроверить доступ»."},
        {"app_uninstaller.access.troubleshooting.subtitle",
         "Открывайте, только если защищённые файлы остаются заблокированными."},
        {"app_uninstaller.access.troubleshooting.title", "Если файлы всё ещё недоступны"},
        {"app_uninstaller.action.copy_diagnostics", "Скопировать диагностику"},
        {"app_uninstaller.action.delete_as_admin", "Удалить с правами администратора"},
        {"app_uninstaller.action.delete_as_admin.cancelled", "Удаление отменено"},
        {"app_uninstaller.action.delete_as_admin.confirm_button", "Удалить"},
        {"app_uninstaller.action.delete_as_admin.confirm_message",
         "Для этого действия нужен пароль администратора.\n\nСледующие файлы будут удалены "
         "НАВСЕГДА (НЕ в корзину, отменить нельзя):\n\n%@"},
        {"app_uninstaller.action.delete_as_admin.confirm_title",
         "Удалить с правами администратора"},
        {"app_uninstaller.action.delete_as_admin.failed",
         "Удаление с правами администратора не удалось"},
        {"app_uninstaller.action.delete_as_admin.progress", "Удаление с правами администратора…"},
        {"app_uninstaller.action.delete_as_admin.running",
         "{count, plural, =1 {Это приложение запущено. Сначала оно будет закрыто; несохранённая "
         "работа в нём может быть потеряна:} other {Эти приложения запущены. Сначала каждое "
         "будет закрыто; несохранённая работа в них может быть потеряна:}}"},
        {"app_uninstaller.action.delete_as_admin.success", "Удалено с правами администратора"},
        {"app_uninstaller.action.move_to_trash_bytes", "Переместить %@ в корзину"},
        {"app_uninstaller.action.preview_removal", "Предпросмотр удаления"},
        {"app_uninstaller.action.preview_running", "Проверяем…"},
        {"app_uninstaller.action.refresh_app", "Перепроверить приложение"},
        {"app_uninstaller.action.refresh_app_running", "Перепроверяем приложение…"},
        {"app_uninstaller.action.refresh_inventory", "Пересканировать весь список"},
        {"app_uninstaller.action.refresh_list", "Обновить список"},
        {"app_uninstaller.action.refresh_preview", "Обновить предпросмотр"},
        {"app_uninstaller.action.refreshing_list", "Сканируем…"},
        {"app_uninstaller.action.retry_preview", "Повторить предпросмотр"},
        {"app_uninstaller.action.retry_removal", "Повторить удаление"},
        {"app_uninstaller.action.reveal_in_finder", "Показать в файлах"},
        {"app_uninstaller.action.review_more_bytes", "Проверить %@ далее"},
        {"app_uninstaller.action.show_in_finder", "Показать в файлах"},
        {"app_uninstaller.additional_files.message",
         "{count, plural, one {# доп. файл может содержать общие данные приложения и требует "
         "ручной проверки.} few {# доп. файла могут содержать общие данные приложения и требуют "
         "ручной проверки.} other {# доп. файлов могут содержать общие данные приложения и "
         "требуют ручной проверки.}}"},
        {"app_uninstaller.additional_files.title", "Удалить больше данных приложения"},
        {"app_uninstaller.additional_roots.title", "Дополнительные папки в поиске"},
        {"app_uninstaller.bundle_id_unavailable", "Bundle ID недоступен"},
        {"app_uninstaller.bundle_size_loading", "Вычисляем размер…"},
        {"app_uninstaller.candidates.compact_title.shared", "Группы файлов"},
        {"app_uninstaller.candidates.explanation.application_support",
         "В этой папке хранятся данные и вспомогательные файлы приложения."},
        {"app_uninstaller.candidates.explanation.caches", "Это кэш, созданный приложением."},
        {"app_uninstaller.candidates.explanation.containers",
         "В этом контейнере хранятся изолированные данные приложения."},
        {"app_uninstaller.candidates.explanation.cookies",
         "Здесь хранятся cookie браузера, созданные приложением."},
        {"app_uninstaller.candidates.explanation.group_containers.exclusive",
         "В этом контейнере хранятся данные приложения. Другие установленные приложения его не "
         "используют."},
        {"app_uninstaller.candidates.explanation.group_containers.shared",
         "Этот контейнер может использоваться другими приложениями того же разработчика. Откройте "
         "его в «Файлах» и убедитесь, что в нём нет нужных вам данных."},
        {"app_uninstaller.candidates.explanation.http_storages",
         "Здесь хранятся данные сайтов или сеансов, созданные в приложении."},
        {"app_uninstaller.candidates.explanation.launch_agents",
         "Это фоновый агент, который может запускаться вместе с приложением."},
        {"app_uninstaller.candidates.explanation.logs", "Это журнал, созданный приложением."},
        {"app_uninstaller.candidates.explanation.preferences", "Это файл настроек приложения."},
        {"app_uninstaller.candidates.explanation.saved_state",
         "Здесь хранится прежнее состояние окон или сеанса приложения."},
        {"app_uninstaller.candidates.explanation.webkit",
         "Здесь хранятся данные веб-содержимого, созданные в приложении."},
        {"app_uninstaller.candidates.section.can_remove", "Можно удалить сейчас"},
        {"app_uninstaller.candidates.section.needs_review", "Сначала проверить"},
        {"app_uninstaller.candidates.section.needs_review.hidden",
         "Дополнительные файлы скрыты. Нажмите «Показать» выше, чтобы проверить ещё "
         "{count, plural, one {# файл} few {# файла} other {# файлов}}."},
        {"app_uninstaller.candidates.section.unavailable", "Недоступно"},
        {"app_uninstaller.candidates.status.already_missing", "Уже отсутствует"},
        {"app_uninstaller.candidates.status.can_remove", "Можно удалить"},
        {"app_uninstaller.candidates.status.needs_review", "Нужна проверка"},
        {"app_uninstaller.candidates.status.no_access", "Нет доступа"},
        {"app_uninstaller.candidates.status.not_removed_automatically",
         "Не удаляется автоматически"},
        {"app_uninstaller.caution_paths_selected.ack_toggle",
         "Я проверил эти файлы и хочу продолжить."},
        {"app_uninstaller.caution_paths_selected.message",
         "Эти файлы могут содержать общие данные. Внимательно проверьте их перед предпросмотром "
         "удаления."},
        {"app_uninstaller.caution_paths_selected.title", "Файлы требуют вашей проверки"},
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
        {"app_uninstaller.composition.files_count",
         "{count, plural, one {# файл} few {# файла} many {# файлов} other {# файла}}"},
        {"app_uninstaller.composition.segment.app_bundle", "Приложение"},
        {"app_uninstaller.composition.subtitle",
         "Найденный размер включает bundle приложения и найденные пока данные приложения. "
         "Предпросмотр покажет, что на самом деле можно удалить."},
        {"app_uninstaller.composition.title", "Из чего состоит найденный размер"},
        {"app_uninstaller.confirm.caution.message.delete",
         "Включены — они тоже будут удалены. Если сомневаетесь, сначала проверьте."},
        {"app_uninstaller.confirm.caution.message.move",
         "Включены — они тоже попадут в корзину. Если сомневаетесь, сначала проверьте."},
        {"app_uninstaller.confirm.caution.title", "Могут содержать ваши данные: %@"},
        {"app_uninstaller.confirm.items.one", "1 объект"},
        {"app_uninstaller.confirm.items.other",
         "{count, plural, one {# объект} few {# объекта} other {# объектов}}"},
        {"app_uninstaller.confirm.running.copy", "%@ (процесс %@) — %@"},
        {"app_uninstaller.confirm.running.message",
         "{count, plural, =1 {Перед удалением оно будет закрыто. Несохранённая работа в нём "
         "может быть потеряна.} other {Перед удалением будет закрыта каждая из этих копий (#). "
         "Несохранённая работа в них может быть потеряна.}}"},
        {"app_uninstaller.confirm.running.process", "Процесс %@"},
        {"app_uninstaller.confirm.running.title", "%@ открыто"},
        {"app_uninstaller.confirm.skipped.blocked", "Нет доступа: %@"},
        {"app_uninstaller.confirm.skipped.header", "Не будет удалено"},
        {"app_uninstaller.confirm.skipped.missing", "Уже удалено: %@"},
        {"app_uninstaller.confirm.skipped.sip", "Защищено системой: %@"},
        {"app_uninstaller.confirm.subtitle.delete", "будут удалены навсегда"},
        {"app_uninstaller.confirm.subtitle.move", "будут перемещены в корзину"},
        {"app_uninstaller.confirmation.fallback_app_name", "выбранное приложение"},
        {"app_uninstaller.confirmation.message.delete_note", "Это действие нельзя отменить."},
        {"app_uninstaller.confirmation.message.move_note",
         "Пока объекты в корзине, удаление можно отменить."},
        {"app_uninstaller.elevated.no_candidates",
         "В /Applications не найдено пакетов .app для удаления с правами администратора."},
        {"app_uninstaller.empty.no_apps.message_adjust_filters",
         "Попробуйте другой запрос или добавьте папку с пакетами .app."},
        {"app_uninstaller.empty.no_apps.message_refreshing", "Список приложений ещё обновляется."},
        {"app_uninstaller.empty.no_apps.title", "Приложения не найдены"},
        {"app_uninstaller.empty.no_selection.message",
         "Когда вы выберете приложение слева, здесь появится, что можно удалить, что нужно "
         "проверить и какие файлы защищает система."},
        {"app_uninstaller.empty.no_selection.next.line1",
         "• Само приложение и связанные с ним файлы пользователя, например кэши и настройки."},
        {"app_uninstaller.empty.no_selection.next.line2",
         "• Разделение на файлы, которые можно удалить сейчас, файлы для проверки и файлы, которые "
         "система может заблокировать."},
        {"app_uninstaller.empty.no_selection.next.line3",
         "• Безопасный предпросмотр перед окончательным удалением."},
        {"app_uninstaller.empty.no_selection.next.title", "Что здесь появится"},
        {"app_uninstaller.empty.no_selection.removed.message",
         "Выберите карточку приложения в разделе «Оставшиеся файлы» слева или откройте ручной "
         "поиск, если приложение не найдено автоматически."},
        {"app_uninstaller.empty.no_selection.removed.next.line1",
         "• Найденные автоматически оставшиеся файлы, сгруппированные по удалённым приложениям, и "
         "ручной поиск в запасе."},
        {"app_uninstaller.empty.no_selection.removed.next.line2",
         "• Разделение на безопасные файлы, файлы для проверки и файлы, которые система всё ещё "
         "может заблокировать."},
        {"app_uninstaller.empty.no_selection.removed.next.line3",
         "• Быстрая очистка безопасных файлов и тот же порядок предпросмотра и удаления, что и для "
         "установленных приложений."},
        {"app_uninstaller.empty.no_selection.removed.next.title", "Что здесь появится"},
        {"app_uninstaller.empty.no_selection.removed.title",
         "Выберите оставшиеся файлы для проверки"},
        {"app_uninstaller.empty.no_selection.title", "Выберите приложение для проверки"},
        {"app_uninstaller.error.non_admin",
         "%@: у вашей учётной записи нет прав администратора. Чтобы удалять приложения из "
         "/Applications, нужна учётная запись администратора."},
        {"app_uninstaller.error.sip_protected",
         "%@: это системное приложение, которое защищает система. Его не может удалить ни одно "
         "приложение."},
        {"app_uninstaller.filter.custom_roots_only", "Только добавленные папки"},
        {"app_uninstaller.folder_picker.message",
         "Выберите дополнительную папку, в которой могут быть пакеты .app."},
        {"app_uninstaller.folder_picker.title", "Выберите папку для поиска приложений"},
        {"app_uninstaller.footer.message.default",
         "Запустите предпросмотр удаления перед последним необратимым шагом."},
        {"app_uninstaller.footer.message.partial_success",
         "Основной пакет приложения уже удалён. Используйте этот экран, чтобы убрать оставшиеся "
         "хвосты."},
        {"app_uninstaller.footer.message.preview_ready",
         "Здесь одно главное действие: переместить проверенный набор в корзину."},
        {"app_uninstaller.footer.message.preview_ready.installed",
         "Главное действие перемещает только проверенные %@."},
        {"app_uninstaller.footer.message.preview_ready.installed_review_pending",
         "Главное действие перемещает только %@. %@ остаются на проверке, пока вы их не "
         "посмотрите."},
        {"app_uninstaller.footer.message.recheck",
         "Перепроверьте доступ перед предпросмотром или удалением файлов."},
        {"app_uninstaller.footer.message.retry_removal",
         "Повтор удаления запускает тот же подтверждённый набор файлов после последней проверки "
         "доступа."},
        {"app_uninstaller.footer.message.review_hidden",
         "Показывайте файлы на проверку, только если хотите посмотреть больше безопасного набора."},
        {"app_uninstaller.hero.badge.preview_ready", "Предпросмотр готов"},
        {"app_uninstaller.hero.eyebrow.installed", "Установленное приложение"},
        {"app_uninstaller.hero.eyebrow.removed", "Остатки удалённого приложения"},
        {"app_uninstaller.hero.message.partial_success",
         "Kelvane уже удалил bundle приложения. Теперь здесь остались только оставшиеся файлы."},
        {"app_uninstaller.hero.message.preview_ready",
         "Предпросмотр завершён. Если сгруппированные файлы выглядят верно, следующий шаг — "
         "переместить их в Корзину."},
        {"app_uninstaller.hero.message.preview_ready.installed",
         "Предпросмотр завершён. Проверено и готово к удалению: %@."},
        {"app_uninstaller.hero.message.preview_ready.installed_review_pending",
         "Для этого шага проверено только %@. Ещё %@ нужно проверить, прежде чем они попадут в "
         "Корзину."},
        {"app_uninstaller.hero.message.preview_ready.installed_unavailable_pending",
         "Для этого шага проверено только %@. Ещё %@ заблокировано системой и не попадёт в "
         "Корзину."},
        {"app_uninstaller.hero.message.review_hidden",
         "Безопасные файлы закончились. Покажите группу для проверки, если хотите просмотреть "
         "другие остатки."},
        {"app_uninstaller.intro.compact.message",
         "Выберите приложение, просмотрите группы файлов и запустите предпросмотр удаления перед "
         "последним шагом."},
        {"app_uninstaller.intro.compact.show", "Показать руководство"},
        {"app_uninstaller.intro.compact.title", "Нужно быстро вспомнить?"},
        {"app_uninstaller.intro.note",
         "Защищённым системным файлам может понадобиться дополнительный доступ; автоматически они "
         "никогда не удаляются."},
        {"app_uninstaller.intro.step.choose.message",
         "Выберите установленное приложение или перейдите к оставшимся файлам, чтобы просмотреть "
         "найденные хвосты уже удалённых приложений."},
        {"app_uninstaller.intro.step.choose.title", "Выберите режим"},
        {"app_uninstaller.intro.step.remove.message",
         "Сначала посмотрите предпросмотр удаления, затем переместите файлы в корзину или удалите "
         "их навсегда."},
        {"app_uninstaller.intro.step.remove.title", "Удаляйте безопасно"},
        {"app_uninstaller.intro.step.review.message",
         "Посмотрите, что можно удалить сейчас, что требует проверки и что защищает система."},
        {"app_uninstaller.intro.step.review.title", "Просмотрите файлы"},
        {"app_uninstaller.intro.summary",
         "Прочтите это один раз, чтобы понять порядок действий, а дальше экран будет сосредоточен "
         "на выбранном приложении и его файлах."},
        {"app_uninstaller.intro.title", "Как это работает"},
        {"app_uninstaller.inventory.calculating_size", "Подсчёт…"},
        {"app_uninstaller.inventory.estimated_badge", "Оценка"},
        {"app_uninstaller.inventory.size_breakdown.app", "%@ %@"},
        {"app_uninstaller.inventory.size_breakdown.data", "Данные %@"},
        {"app_uninstaller.inventory.sizing.badge", "Подсчёт размеров приложений"},
        {"app_uninstaller.inventory.sizing.progress", "Подсчёт %@ / %@"},
        {"app_uninstaller.inventory.subtitle",
         "Выберите приложение, чтобы увидеть, сколько места занимает пакет и сколько — найденные "
         "данные приложения."},
        {"app_uninstaller.inventory.title", "Установленные приложения по занимаемому месту"},
        {"app_uninstaller.inventory_scanning", "Обновляем список приложений..."},
        {"app_uninstaller.inventory_scanning_removed",
         "Ищем оставшиеся файлы удалённых приложений..."},
        {"app_uninstaller.last_refresh.empty", "Список приложений ещё не обновлялся."},
        {"app_uninstaller.last_refresh.value", "Список приложений обновлён %@"},
        {"app_uninstaller.metric.detected_data", "Найденные данные"},
        {"app_uninstaller.metric.selected_paths", "Выбрано путей"},
        {"app_uninstaller.metric.selected_reclaimable", "Выбрано к освобождению"},
        {"app_uninstaller.mode.installed", "Установленное приложение"},
        {"app_uninstaller.mode.removed", "Хвосты удалённых приложений"},
        {"app_uninstaller.mode.title", "Режим"},
        {"app_uninstaller.next_step.access_recheck.message",
         "Прежде чем продолжить, перепроверьте разрешения в блоке доступа выше. Предпросмотр и "
         "удаление ждут окончания этой проверки."},
        {"app_uninstaller.next_step.access_recheck.title", "Сначала завершите проверку доступа"},
        {"app_uninstaller.next_step.after_preview.message.installed",
         "Предпросмотр удаления завершён. В Корзину попадут только проверенные %@."},
        {"app_uninstaller.next_step.after_preview.message.installed_review_pending",
         "Для этого шага проверено только %@. Ещё %@ ждут вашей проверки и не попадут в Корзину."},
        {"app_uninstaller.next_step.after_preview.message.installed_unavailable_pending",
         "Для этого шага проверено только %@. Ещё %@ заблокировано системой и не будет "
         "перемещено в Корзину."},
        {"app_uninstaller.next_step.after_preview.message.removed",
         "Предпросмотр удаления завершён. Если оставшиеся файлы выглядят верно, нажмите "
         "«Переместить в Корзину»."},
        {"app_uninstaller.next_step.after_preview.title", "Готово к удалению"},
        {"app_uninstaller.next_step.blocked.message",
         "Kelvane пока не может удалить %@: система блокирует нужные файлы. Завершите настройку "
         "доступа выше, затем обновите список и снова выберите приложение."},
        {"app_uninstaller.next_step.blocked.title", "Что делать дальше"},
        {"app_uninstaller.next_step.checking.message",
         "Сейчас ничего не удаляется. Kelvane проверяет выбранные файлы, доступ к ним и "
         "пересчитывает, что на самом деле можно переместить в Корзину."},
        {"app_uninstaller.next_step.checking.title", "Проверяем выбранные файлы"},
        {"app_uninstaller.next_step.default.message",
         "Просмотрите найденные файлы и нажмите «Предпросмотр удаления». Если всё верно, "
         "переместите приложение в Корзину."},
        {"app_uninstaller.next_step.default.message.removed",
         "Просмотрите оставшиеся файлы и нажмите «Предпросмотр удаления». Если всё верно, "
         "переместите файлы в Корзину."},
        {"app_uninstaller.next_step.default.title", "Что делать дальше"},
        {"app_uninstaller.next_step.partial.message",
         "{count, plural, one {Основной bundle приложения уже удалён. Остался # файл (%@) для "
         "дальнейшей очистки на этом экране.} few {Основной bundle приложения уже удалён. "
         "Осталось # файла (%@) для дальнейшей очистки на этом экране.} many {Основной bundle "
         "приложения уже удалён. Осталось # файлов (%@) для дальнейшей очистки на этом экране.} "
         "other {Основной bundle приложения уже удалён. Осталось # файла (%@) для дальнейшей "
         "очистки на этом экране.}}"},
        {"app_uninstaller.next_step.partial.message.fallback",
         "Основной bundle приложения уже удалён. Продолжите на этом экране, чтобы убрать "
         "оставшиеся файлы."},
        {"app_uninstaller.next_step.partial.title", "Продолжите очистку остатков"},
        {"app_uninstaller.next_step.quit_app.message",
         "%@ сейчас запущено. Закройте приложение, затем вернитесь сюда для предпросмотра и "
         "удаления его файлов."},
        {"app_uninstaller.next_step.quit_app.title", "Сначала закройте приложение"},
        {"app_uninstaller.next_step.retry.message",
         "Kelvane обновил доступ после настроек. Повторите то же подтверждённое удаление или "
         "сначала обновите предпросмотр, чтобы заново проверить план."},
        {"app_uninstaller.next_step.retry.title", "Можно повторить удаление"},
        {"app_uninstaller.next_step.review_files.message",
         "Вы включили дополнительные файлы, которые нужно проверить вручную. Внимательно "
         "просмотрите их, подтвердите флажок ниже и запустите предпросмотр удаления."},
        {"app_uninstaller.next_step.review_files.title", "Что делать дальше"},
        {"app_uninstaller.next_step.review_more.message",
         "Текущий безопасный шаг охватывает только %@. Ещё %@ нужно проверить, если вы хотите "
         "удалить приложение полнее."},
        {"app_uninstaller.next_step.review_more.title", "Путь к полному удалению"},
        {"app_uninstaller.next_step.select.message",
         "Выберите хотя бы один файл в списке ниже. Затем нажмите «Предпросмотр удаления», чтобы "
         "проверить результат до удаления."},
        {"app_uninstaller.next_step.select.title", "Что делать дальше"},
        {"app_uninstaller.onboarding.review_plan.body",
         "Предпросмотр удаления проверяет выбранный план до окончательного применения. Хвосты "
         "могут быть ограничены правами доступа системы; если доступ всё ещё мешает удалению, "
         "воспользуйтесь показанным здесь ручным способом."},
        {"app_uninstaller.onboarding.review_plan.title", "Проверьте план удаления"},
        {"app_uninstaller.permanent_delete_hint.caution_selected",
         "Удаление навсегда недоступно, пока выбраны пути, требующие осторожности."},
        {"app_uninstaller.permanent_delete_hint.privacy_sensitive",
         "Удаление навсегда недоступно для путей, которым могут понадобиться дополнительные "
         "разрешения конфиденциальности."},
        {"app_uninstaller.permission_error.app_is_running",
         "%@ сейчас запущено. Закройте приложение и попробуйте снова."},
        {"app_uninstaller.permission_error.applications_path",
         "%@: доступ запрещён. Откройте App Management, добавьте %@ кнопкой +, если список пуст, "
         "затем вернитесь сюда, перепроверьте доступ и повторите удаление. Если система запросит "
         "подтверждение администратора, подтвердите."},
        {"app_uninstaller.permission_error.containers_path",
         "%@: доступ запрещён. Откройте App Management, при необходимости добавьте %@, затем "
         "вернитесь сюда, перепроверьте доступ и повторите удаление."},
        {"app_uninstaller.permission_error.generic_path",
         "%@: доступ запрещён. Откройте «Конфиденциальность и безопасность», проверьте "
         "соответствующее разрешение и перепроверьте доступ перед повтором."},
        {"app_uninstaller.permission_hint.may_require_access",
         "Для этого файла системе может понадобиться App Management."},
        {"app_uninstaller.permissions_setup.runtime_hint.current_app",
         "Разрешите Kelvane в App Management."},
        {"app_uninstaller.permissions_setup.runtime_hint.host_unknown",
         "Kelvane запущен как сборка для разработки. Для настоящей проверки App Management "
         "запустите установленный Kelvane из меню приложений. В этом режиме система может "
         "привязать доступ к программе, которая его запустила, а не к самому Kelvane."},
        {"app_uninstaller.permissions_setup.runtime_hint.outside_applications",
         "Эта копия Kelvane запущена не из Applications. В обычной установке пользователи "
         "запускают установленный Kelvane из меню приложений. Если App Management его не "
         "показывает, нажмите + и выберите пакет этого приложения вручную."},
        {"app_uninstaller.preflight.warning.app_running",
         "%@ сейчас запущено. Перед удалением оно будет закрыто автоматически."},
        {"app_uninstaller.preflight.warning.caution_ack_required",
         "Пути, требующие осторожности, нужно явно подтвердить перед применением."},
        {"app_uninstaller.preflight.warning.caution_paths_selected",
         "Выбрано путей, требующих осторожности: %@. Перепроверьте их перед применением."},
        {"app_uninstaller.preflight.warning.dangerous_detected",
         "Найдено опасных кандидатов: %@. Они остаются только для просмотра."},
        {"app_uninstaller.preflight.warning.dry_run_required",
         "Перед применением выполните пробный прогон для текущего выбора путей, требующих "
         "осторожности."},
        {"app_uninstaller.preflight.warning.no_selected_candidates",
         "Ничего не выбрано. Выберите хотя бы один доступный путь."},
        {"app_uninstaller.preflight.warning.privacy_sensitive_selected",
         "Выбрано путей, требующих дополнительных проверок конфиденциальности: %@. Может "
         "понадобиться App Management."},
        {"app_uninstaller.preflight.warning.sip_protected",
         "Это системное приложение, которое защищает система. Его нельзя удалить."},
        {"app_uninstaller.preflight.warning.unreachable_paths",
         "Недоступные пути: заблокировано %@ · отсутствует %@. Они будут пропущены."},
        {"app_uninstaller.preview.issues.showing_count", "Показано %1$@ из %2$@ проблем."},
        {"app_uninstaller.preview.issues.title", "Показать проблемы предпросмотра"},
        {"app_uninstaller.preview.ready_badge", "Предпросмотр готов"},
        {"app_uninstaller.preview.required_badge", "Сначала предпросмотр"},
        {"app_uninstaller.preview.summary.errors", "Проблемы"},
        {"app_uninstaller.preview.summary.items", "Проверено файлов"},
        {"app_uninstaller.removed_app.action.scan_inventory", "Найти оставшиеся файлы"},
        {"app_uninstaller.removed_app.action.search", "Найти хвосты"},
        {"app_uninstaller.removed_app.aliases.hint",
         "Используйте ручной поиск, если приложение не нашлось автоматически или если нужно "
         "уточнить совпадение папками разработчика или именами установки Steam."},
        {"app_uninstaller.removed_app.aliases.placeholder", "Другие имена через запятую"},
        {"app_uninstaller.removed_app.bundle_id.placeholder", "Bundle ID (необязательно)"},
        {"app_uninstaller.removed_app.card.files_count",
         "{count, plural, one {# файл найден} few {# файла найдено} other {# файлов найдено}}"},
        {"app_uninstaller.removed_app.card.source.auto", "Авто"},
        {"app_uninstaller.removed_app.card.source.search", "Поиск"},
        {"app_uninstaller.removed_app.composition.subtitle",
         "Сгруппированные остатки показывают, что можно удалить сейчас, что нужно проверить и "
         "что система всё ещё блокирует."},
        {"app_uninstaller.removed_app.composition.title", "Из чего состоят оставшиеся файлы"},
        {"app_uninstaller.removed_app.empty.message",
         "Запустите поиск снова или воспользуйтесь ручным поиском, если знаете имя приложения или "
         "его Bundle ID."},
        {"app_uninstaller.removed_app.empty.scanning.message",
         "Kelvane проверяет обычные места в Library на брошенные данные приложений."},
        {"app_uninstaller.removed_app.empty.scanning.title", "Ищем оставшиеся файлы"},
        {"app_uninstaller.removed_app.empty.title", "Оставшихся файлов не найдено"},
        {"app_uninstaller.removed_app.inline_scanning", "Поиск…"},
        {"app_uninstaller.removed_app.inventory.search.placeholder",
         "Искать оставшиеся файлы по имени приложения, Bundle ID или пути"},
        {"app_uninstaller.removed_app.last_refresh.empty", "Оставшиеся файлы ещё не искали."},
        {"app_uninstaller.removed_app.last_refresh.value", "Оставшиеся файлы обновлены %@"},
        {"app_uninstaller.removed_app.manual.hide", "Скрыть ручной поиск"},
        {"app_uninstaller.removed_app.manual.show", "Ручной поиск"},
        {"app_uninstaller.removed_app.manual.title", "Ручной поиск"},
        {"app_uninstaller.removed_app.name.placeholder", "Имя приложения"},
        {"app_uninstaller.removed_app.status.blocked", "Заблокировано"},
        {"app_uninstaller.removed_app.status.review", "Проверить"},
        {"app_uninstaller.removed_app.status.safe", "Безопасно"},
        {"app_uninstaller.removed_app.summary.apps", "Приложения"},
        {"app_uninstaller.removed_app.summary.reclaimable", "Можно освободить"},
        {"app_uninstaller.removed_app.summary.review_items", "Проверить"},
        {"app_uninstaller.removed_app.summary.safe_items", "Безопасно"},
        {"app_uninstaller.results.apps_count",
         "{count, plural, one {# приложение} few {# приложения} other {# приложений}}"},
        {"app_uninstaller.retry_ready.message",
         "Разрешения обновлены! Попробуйте удалить приложение снова — нажмите «Повторить "
         "предпросмотр» или «Повторить удаление» ниже. Если снова не получится, проверьте, что "
         "Kelvane есть в списке App Management (добавьте его через +, если нет)."},
        {"app_uninstaller.search.placeholder", "Искать по имени приложения, Bundle ID или пути"},
        {"app_uninstaller.section.actions.compact_title", "Следующий шаг"},
        {"app_uninstaller.section.removed_inventory.subtitle",
         "Kelvane собирает оставшиеся файлы уже удалённых приложений, чтобы их можно было "
         "просмотреть по одному приложению."},
        {"app_uninstaller.section.removed_inventory.title", "Оставшиеся файлы"},
        {"app_uninstaller.sort.name_asc", "Имя (А → Я)"},
        {"app_uninstaller.sort.source_root_asc", "Папка поиска"},
        {"app_uninstaller.sort.space_used_desc", "Занятое место (больше)"},
        {"app_uninstaller.status.apply_in_progress", "%@: выполняется для %@..."},
        {"app_uninstaller.status.building_plan", "Составляем план удаления для %@..."},
        {"app_uninstaller.status.confirm_caution_before_apply",
         "Подтвердите пути, требующие осторожности, перед применением."},
        {"app_uninstaller.status.could_not_quit",
         "%@ всё ещё запущено. Закройте его и попробуйте снова."},
        {"app_uninstaller.status.dry_run_in_progress", "Пробный прогон для %@..."},
        {"app_uninstaller.status.dry_run_summary",
         "Пробный прогон: {total, plural, one {{done, plural, other {#}} из # кандидата} other "
         "{{done, plural, other {#}} из # кандидатов}} · можно освободить %@."},
        {"app_uninstaller.status.enter_removed_app",
         "Найдите хвосты удалённых приложений или воспользуйтесь ручным поиском, если приложение "
         "не нашлось автоматически."},
        {"app_uninstaller.status.no_apps_in_search_roots",
         "В выбранных папках поиска приложений не найдено."},
        {"app_uninstaller.status.no_apps_match_filters",
         "Нет приложений, подходящих под текущие фильтры."},
        {"app_uninstaller.status.no_removable_leftovers",
         "Для этого приложения не найдено хвостов, которые можно удалить."},
        {"app_uninstaller.status.no_removed_app_leftovers",
         "Для этого поиска удалённого приложения не найдено хвостов, которые можно удалить."},
        {"app_uninstaller.status.no_removed_leftovers_detected",
         "Оставшихся файлов удалённых приложений не найдено."},
        {"app_uninstaller.status.partial_success",
         "%@: {total, plural, one {{done, plural, other {#}} из # кандидата} other {{done, plural, "
         "other {#}} из # кандидатов}} · %@. {remaining, plural, one {# файл остался для "
         "дочистки.} few {# файла осталось для дочистки.} other {# файлов осталось для "
         "дочистки.}}"},
        {"app_uninstaller.status.permanent_delete_disabled_for_caution",
         "Удаление навсегда отключено для путей, требующих осторожности. Переместите их в "
         "корзину."},
        {"app_uninstaller.status.permanent_delete_disabled_for_privacy_sensitive",
         "Удаление навсегда отключено для путей, которым могут понадобиться дополнительные "
         "разрешения конфиденциальности."},
        {"app_uninstaller.status.plan_ready", "План готов: {count, plural, one {# кандидат} few {# "
                                              "кандидата} other {# кандидатов}}, найдено %@."},
        {"app_uninstaller.status.quit_app_first",
         "Закройте %@ перед предпросмотром удаления. Приложение сейчас запущено."},
        {"app_uninstaller.status.quitting_before_removal", "Закрываем %@ перед удалением…"},
        {"app_uninstaller.status.removal_summary",
         "%@: {total, plural, one {{done, plural, other {#}} из # кандидата} other {{done, plural, "
         "other {#}} из # кандидатов}} · %@."},
        {"app_uninstaller.status.removed_leftovers_selected",
         "Удалённое приложение готово: {count, plural, one {# кандидат} few {# кандидата} other {# "
         "кандидатов}}, найдено %@."},
        {"app_uninstaller.status.run_dry_run_before_apply",
         "Перед применением выполните пробный прогон для текущего выбора путей, требующих "
         "осторожности."},
        {"app_uninstaller.status.scanning_installed_applications",
         "Ищем установленные приложения..."},
        {"app_uninstaller.status.scanning_removed_leftovers_inventory",
         "Ищем оставшиеся файлы удалённых приложений..."},
        {"app_uninstaller.status.scanning_removed_leftovers_inventory_progress",
         "Ищем оставшиеся файлы удалённых приложений... {count, plural, one {Пока найдено # "
         "приложение.} few {Пока найдено # приложения.} other {Пока найдено # приложений.}}"},
        {"app_uninstaller.status.searching_removed_app_leftovers", "Ищем хвосты %@..."},
        {"app_uninstaller.status.select_accessible_candidate",
         "Выберите хотя бы один доступный путь."},
        {"app_uninstaller.status.select_app",
         "Выберите приложение, чтобы составить план удаления."},
        {"app_uninstaller.status.select_app_first", "Сначала выберите приложение."},
        {"app_uninstaller.status.selected_app_unavailable",
         "Выбранное приложение больше недоступно."},
        {"app_uninstaller.subtitle",
         "Удалите установленное приложение или найдите оставшиеся кэши, настройки и данные "
         "пользователя уже удалённого приложения."},
        {"app_uninstaller.summary.found_files",
         "{count, plural, one {# найденный файл} few {# найденных файла} many {# найденных "
         "файлов} other {# найденного файла}}"},
        {"app_uninstaller.summary.needs_review", "Сначала проверить"},
        {"app_uninstaller.summary.removable.message",
         "{count, plural, one {# файл можно провести через предпросмотр и удаление без "
         "дополнительной проверки.} few {# файла можно провести через предпросмотр и удаление "
         "без дополнительной проверки.} many {# файлов можно провести через предпросмотр и "
         "удаление без дополнительной проверки.} other {# файла можно провести через "
         "предпросмотр и удаление без дополнительной проверки.}}"},
        {"app_uninstaller.summary.review.message.hidden",
         "Файлы для проверки скрыты, пока вы явно их не покажете. Так обычный путь остаётся на "
         "более безопасных удалениях."},
        {"app_uninstaller.summary.review.message.visible",
         "Эти файлы могут содержать общие данные. Оставьте их видимыми, проверьте пути и "
         "подтвердите перед удалением."},
        {"app_uninstaller.summary.unavailable", "Недоступно"},
        {"app_uninstaller.summary.unavailable.message.default",
         "{count, plural, one {Система всё ещё блокирует # файл. Считайте это проблемой "
         "разрешений, а не сбоем удаления.} few {Система всё ещё блокирует # файла. Считайте это "
         "проблемой разрешений, а не сбоем удаления.} many {Система всё ещё блокирует # файлов. "
         "Считайте это проблемой разрешений, а не сбоем удаления.} other {Система всё ещё "
         "блокирует # файла. Считайте это проблемой разрешений, а не сбоем удаления.}}"},
        {"app_uninstaller.summary.unavailable.message.refresh_needed",
         "Вы недавно меняли доступ. Перепроверьте App Management, прежде чем доверять этому "
         "заблокированному состоянию."},
        {"app_uninstaller.summary.verified_context", "Проверено для удаления: %@"},
        {"app_uninstaller.summary.verified_reclaimable", "Проверено для удаления"},
        {"app_uninstaller.tip.drag_to_trash_in_finder",
         "Совет: перетащите приложение в корзину в файловом менеджере — система спросит пароль "
         "администратора, если нужно."},
        {"app_uninstaller.title", "Удаление приложения и его данных"},
        {"app_uninstaller.version.value", "Версия %@"},

        // App Uninstaller: the shared texts its screen shows.
        {"cleanup.action.delete_permanently", "Удалить навсегда"},
        {"cleanup.action.delete_permanently.lowercase", "Удалить навсегда"},
        {"cleanup.action.move_to_trash", "Переместить в корзину"},
        {"cleanup.result.verb.deleted", "Удалено"},
        {"cleanup.result.verb.moved_to_trash", "Перемещено в Корзину"},
        {"common.choose_folder", "Выбрать папку"},
        {"common.hide_tips", "Скрыть советы"},
        {"common.more", "Ещё"},
        {"common.open_app_management", "Открыть App Management"},
        {"common.reclaimable", "Можно освободить"},
        {"common.remove", "Удалить"},
        {"common.sort", "Сортировка"},
        {"uninstall.category.app_bundle", "Приложение"},
        {"uninstall.category.application_support", "Данные приложения"},
        {"uninstall.category.caches", "Кэши"},
        {"uninstall.category.containers", "Контейнеры"},
        {"uninstall.category.cookies", "Cookie"},
        {"uninstall.category.group_containers", "Групповые контейнеры"},
        {"uninstall.category.http_storages", "HTTP-хранилища"},
        {"uninstall.category.launch_agents", "Агенты запуска"},
        {"uninstall.category.logs", "Журналы"},
        {"uninstall.category.preferences", "Настройки"},
        {"uninstall.category.saved_state", "Сохранённое состояние"},
        {"uninstall.category.webkit", "WebKit"},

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
        {"dev_cleanup.preflight.docker.dangling_images", "Висячие образы: %@"},
        {"dev_cleanup.preflight.docker.dangling_volumes", "Висячие тома: %@"},
        {"dev_cleanup.preflight.docker.running_containers", "Запущенные контейнеры: %@"},
        {"dev_cleanup.preflight.docker.stopped_containers", "Остановленные контейнеры: %@"},
        {"dev_cleanup.preflight.summary.plan_mode", "Режим плана: %@"},
        {"dev_cleanup.preflight.summary.stopped_container_prune_disabled",
         "Очистка остановленных контейнеров в плане: выключена"},
        {"dev_cleanup.preflight.summary.stopped_container_prune_enabled",
         "Очистка остановленных контейнеров в плане: включена (until=240h)"},
        {"dev_cleanup.preflight.summary.volume_prune_disabled", "Очистка томов в плане: выключена"},
        {"dev_cleanup.preflight.summary.volume_prune_enabled", "Очистка томов в плане: включена"},
        {"duplicate_folder_review.apply.action.move_selected",
         "Переместить выбранные папки в Корзину"},
        {"duplicate_folder_review.apply.confirm.message",
         "{folders, plural, one {# выбранная папка} few {# выбранные папки} other {# выбранных "
         "папок}} из {groups, plural, one {# группы} other {# групп}} будут перемещены в Корзину "
         "после точной проверки дерева. Выбрано логически: %@."},
        {"duplicate_folder_review.apply.status.failed",
         "{total, plural, one {Перемещение в Корзину не удалось: перемещено {done, plural, other "
         "{#}} из # выбранной папки.} other {Перемещение в Корзину не удалось: перемещено {done, "
         "plural, other {#}} из # выбранных папок.}}"},
        {"duplicate_folder_review.apply.status.partial_success",
         "{total, plural, one {В Корзину перемещено {done, plural, other {#}} из # выбранной "
         "папки-дубликата.} other {В Корзину перемещено {done, plural, other {#}} из # выбранных "
         "папок-дубликатов.}} Проверьте нерешённые строки и снова запустите предпросмотр "
         "удаления."},
        {"duplicate_folder_review.apply.status.preview_blocked",
         "{total, plural, one {Предпросмотр удаления нашёл проблемы: проверено {done, plural, "
         "other {#}} из # папки.} other {Предпросмотр удаления нашёл проблемы: проверено {done, "
         "plural, other {#}} из # папок.}} Устраните ошибки перед перемещением в Корзину."},
        {"duplicate_folder_review.apply.status.preview_ready",
         "{total, plural, one {Предпросмотр удаления готов: проверено {done, plural, other {#}} "
         "из # папки} other {Предпросмотр удаления готов: проверено {done, plural, other {#}} из "
         "# папок}} · выбрано логически %@. Финальное перемещение в Корзину заново вычислит "
         "точные отпечатки папок."},
        {"duplicate_folder_review.apply.status.success",
         "{total, plural, one {В Корзину перемещено {done, plural, other {#}} из # выбранной "
         "папки-дубликата.} other {В Корзину перемещено {done, plural, other {#}} из # выбранных "
         "папок-дубликатов.}} Выбрано логически: %@."},
        {"duplicate_folder_review.apply.warning.blocked",
         "{count, plural, one {# выбранная папка заблокирована.} few {# выбранные папки "
         "заблокированы.} other {# выбранных папок заблокированы.}} Оставьте хотя бы одну копию и "
         "устраните пересечения папок."},
        {"duplicate_folder_review.apply.warning.dry_run_error",
         "{count, plural, one {Предпросмотр удаления сообщил о # ошибке папки.} other "
         "{Предпросмотр удаления сообщил о # ошибках папок.}}"},
        {"duplicate_folder_review.apply.warning.hash_mismatch",
         "{count, plural, one {# выбранная папка больше не совпадает с точным отпечатком дерева.} "
         "few {# выбранные папки больше не совпадают с точным отпечатком дерева.} other {# "
         "выбранных папок больше не совпадают с точным отпечатком дерева.}}"},
        {"duplicate_folder_review.apply.warning.high_risk",
         "{count, plural, one {# папка высокого риска требует финальной ручной проверки перед "
         "перемещением в Корзину.} few {# папки высокого риска требуют финальной ручной проверки "
         "перед перемещением в Корзину.} other {# папок высокого риска требуют финальной ручной "
         "проверки перед перемещением в Корзину.}}"},
        {"duplicate_folder_review.apply.warning.keeper",
         "{count, plural, one {# выбранная папка удалила бы все копии из группы.} few {# выбранные "
         "папки удалили бы все копии из группы.} other {# выбранных папок удалили бы все копии из "
         "группы.}}"},
        {"duplicate_folder_review.apply.warning.missing",
         "{count, plural, one {# выбранная папка отсутствует при применении.} few {# выбранные "
         "папки отсутствуют при применении.} other {# выбранных папок отсутствуют при "
         "применении.}}"},
        {"duplicate_folder_review.apply.warning.selected",
         "{count, plural, one {# выбранная папка готова к предпросмотру удаления.} few {# "
         "выбранные папки готовы к предпросмотру удаления.} other {# выбранных папок готовы к "
         "предпросмотру удаления.}}"},
        {"duplicate_folder_review.apply.warning.stale",
         "{count, plural, one {# выбранная папка изменилась после сканирования или предпросмотра.} "
         "few {# выбранные папки изменились после сканирования или предпросмотра.} other {# "
         "выбранных папок изменились после сканирования или предпросмотра.}}"},
        {"duplicate_folder_review.apply.warning.uncertain_savings",
         "{count, plural, one {У # элемента папок экономия не определена.} other {У # элементов "
         "папок экономия не определена.}}"},
        {"duplicate_folder_review.file_count",
         "{count, plural, one {# файл} few {# файла} other {# файлов}}"},
        {"duplicate_folder_review.flag.nested_suppressed",
         "{count, plural, one {# вложенная скрыта} few {# вложенные скрыты} other {# вложенных "
         "скрыто}}"},
        {"duplicate_folder_review.flag.partial_overlap", "Частичное перекрытие"},
        {"duplicate_folder_review.flag.project", "Проект"},
        {"duplicate_folder_review.group.caveat",
         "Доказательство для папок включает относительные пути, типы элементов, размеры файлов, "
         "полные хеши файлов, политику пакетов и версию исключения метаданных."},
        {"duplicate_folder_review.group.metric.tree", "Дерево"},
        {"duplicate_folder_review.groups.empty.cancelled",
         "Сканирование папок отменено до появления подтверждённых групп."},
        {"duplicate_folder_review.groups.empty.completed",
         "Точные группы дубликатов папок не подтверждены."},
        {"duplicate_folder_review.groups.empty.failed",
         "Исправьте ошибку сканирования, прежде чем проверять группы папок."},
        {"duplicate_folder_review.groups.empty.idle", "Результатов сканирования папок пока нет."},
        {"duplicate_folder_review.groups.empty.scanning",
         "Точные группы папок появятся после проверки отпечатков деревьев."},
        {"duplicate_folder_review.groups.section", "Проверка точных групп папок"},
        {"duplicate_folder_review.groups.summary",
         "Группа появляется только после совпадения структуры папок, относительных путей, размеров "
         "файлов и полных хешей SHA-256. Оставьте хотя бы одну копию папки."},
        {"duplicate_folder_review.issues.empty",
         "Проблем с доступом и правилами для папок пока нет."},
        {"duplicate_folder_review.issues.summary",
         "В режиме папок шум метаданных скрыт, но блокировки доступа, символических ссылок и "
         "хешей по-прежнему видны."},
        {"duplicate_folder_review.member.hidden.item", "{count, plural, other {папки}}"},
        {"duplicate_folder_review.member.select", "Выбрать папку для Корзины"},
        {"duplicate_folder_review.preset.select_safeish", "Выбрать только относительно безопасные"},
        {"duplicate_folder_review.risk.blocked", "Заблокировано"},
        {"duplicate_folder_review.risk.high_risk", "Высокий риск"},
        {"duplicate_folder_review.risk.review", "Проверить"},
        {"duplicate_folder_review.risk.safeish", "Почти безопасно"},
        {"duplicate_folder_review.selection.caveat",
         "Режим папок ищет только точные копии, но рискованнее: он ничего не удаляет "
         "автоматически, а финальное применение заново вычисляет доказательство для папки."},
        {"duplicate_folder_review.selection.metric.folders", "Выбрано папок"},
        {"duplicate_folder_review.selection.metric.high_risk", "Выбрано с высоким риском"},
        {"duplicate_folder_review.selection.summary",
         "Выбранные папки требуют предпросмотра удаления, финального подтверждения и точной "
         "повторной проверки дерева перед перемещением в Корзину."},
        {"duplicate_folder_review.status.updated_after_undo",
         "Обзор точных папок обновлён после отмены."},
        {"duplicate_review.action.quicklook_failed", "Система не смогла показать этот файл."},
        {"duplicate_review.apply.confirm.message",
         "{copies, plural, one {# выбранная копия} few {# выбранные копии} other {# выбранных "
         "копий}} из {groups, plural, one {# группы} other {# групп}} будут перемещены в Корзину "
         "после финальной проверки. Выбрано логически: %@. Ожидаемая физическая экономия: %@. "
         "Физическая экономия может быть меньше для копий при записи (reflink), жёстких ссылок, "
         "разреженных и облачных файлов."},
        {"duplicate_review.apply.status.failed",
         "{total, plural, one {Перемещение в Корзину не удалось: перемещено {done, plural, other "
         "{#}} из # выбранной копии.} other {Перемещение в Корзину не удалось: перемещено {done, "
         "plural, other {#}} из # выбранных копий.}}"},
        {"duplicate_review.apply.status.partial_success",
         "{total, plural, one {В Корзину перемещено {done, plural, other {#}} из # выбранной "
         "копии-дубликата.} other {В Корзину перемещено {done, plural, other {#}} из # выбранных "
         "копий-дубликатов.}} Логически перемещено: %@ · ожидаемая физическая экономия для "
         "перемещённых копий: %@. Проверьте нерешённые строки и снова запустите предпросмотр "
         "удаления; физическая экономия может быть меньше для копий при записи и облачного "
         "хранилища."},
        {"duplicate_review.apply.status.preview_blocked",
         "{total, plural, one {Предпросмотр удаления нашёл проблемы: проверено {done, plural, "
         "other {#}} из # копии.} other {Предпросмотр удаления нашёл проблемы: проверено {done, "
         "plural, other {#}} из # копий.}} Устраните ошибки перед перемещением в Корзину."},
        {"duplicate_review.apply.status.preview_ready",
         "{total, plural, one {Предпросмотр удаления готов: проверено {done, plural, other {#}} "
         "из # копии} other {Предпросмотр удаления готов: проверено {done, plural, other {#}} из "
         "# копий}} · выбрано логически %@ · ожидаемая физическая экономия %@. Физическая "
         "экономия может быть меньше для копий при записи (reflink), жёстких ссылок, разреженных "
         "и облачных файлов."},
        {"duplicate_review.apply.status.success",
         "{total, plural, one {В Корзину перемещено {done, plural, other {#}} из # выбранной "
         "копии-дубликата.} other {В Корзину перемещено {done, plural, other {#}} из # выбранных "
         "копий-дубликатов.}} Выбрано логически: %@ · ожидаемая физическая экономия: %@. Система "
         "может показывать меньше, пока Корзина не очищена и учёт копий при записи или облака не "
         "обновился."},
        {"duplicate_review.apply.warning.blocked",
         "{count, plural, one {# выбранный элемент заблокирован.} few {# выбранных элемента "
         "заблокированы.} other {# выбранных элементов заблокированы.}} Измените выбор перед "
         "перемещением файлов."},
        {"duplicate_review.apply.warning.dry_run_error",
         "{count, plural, one {Предпросмотр удаления сообщил о # ошибке элемента. Устраните её "
         "перед перемещением в Корзину.} other {Предпросмотр удаления сообщил о # ошибках "
         "элементов. Устраните их перед перемещением в Корзину.}}"},
        {"duplicate_review.apply.warning.hash_mismatch",
         "{count, plural, one {# выбранный элемент больше не совпадает с полной проверкой "
         "SHA-256.} few {# выбранных элемента больше не совпадают с полной проверкой SHA-256.} "
         "other {# выбранных элементов больше не совпадают с полной проверкой SHA-256.}}"},
        {"duplicate_review.apply.warning.high_risk",
         "{count, plural, one {# элемент, требующий осторожности, нужно проверить перед "
         "перемещением в Корзину.} few {# элемента, требующих осторожности, нужно проверить перед "
         "перемещением в Корзину.} other {# элементов, требующих осторожности, нужно проверить "
         "перед перемещением в Корзину.}}"},
        {"duplicate_review.apply.warning.keeper",
         "{count, plural, one {# выбранный элемент удалил бы все копии из группы.} few {# "
         "выбранных элемента удалили бы все копии из группы.} other {# выбранных элементов удалили "
         "бы все копии из группы.}} Оставьте хотя бы одну копию."},
        {"duplicate_review.apply.warning.missing",
         "{count, plural, one {# выбранный элемент отсутствует при применении.} few {# выбранных "
         "элемента отсутствуют при применении.} other {# выбранных элементов отсутствуют при "
         "применении.}}"},
        {"duplicate_review.apply.warning.selected",
         "{count, plural, one {# выбранная копия готова к предпросмотру удаления.} few {# "
         "выбранные копии готовы к предпросмотру удаления.} other {# выбранных копий готовы к "
         "предпросмотру удаления.}}"},
        {"duplicate_review.apply.warning.stale",
         "{count, plural, one {# выбранный элемент изменился после сканирования.} few {# выбранных "
         "элемента изменились после сканирования.} other {# выбранных элементов изменились после "
         "сканирования.}} Снова запустите сканирование или предпросмотр удаления."},
        {"duplicate_review.apply.warning.uncertain_savings",
         "{count, plural, one {# элемент с жёсткой ссылкой или общей идентичностью файла "
         "заблокирован: экономия не определена.} few {# элемента с жёсткой ссылкой или общей "
         "идентичностью файла заблокированы: экономия не определена.} other {# элементов с жёсткой "
         "ссылкой или общей идентичностью файла заблокированы: экономия не определена.}}"},
        {"duplicate_review.group.details.title", "Проверка и рекомендация"},
        {"duplicate_review.group.metric.copies", "Копии"},
        {"duplicate_review.group.metric.each", "Каждая"},
        {"duplicate_review.group.metric.logical", "Логически"},
        {"duplicate_review.group.metric.physical", "Физически (оценка)"},
        {"duplicate_review.group.metric.selected", "Выбрано"},
        {"duplicate_review.group.workflow.selected",
         "Для Корзины {selected, plural, one {выбрана #} few {выбраны #} other {выбрано #}}. "
         "{kept, plural, one {# копия остаётся.} few {# копии остаются.} other {# копий "
         "остаются.}}"},
        {"duplicate_review.groups.hidden_count",
         "{count, plural, one {Ещё # группа скрыта в этом предпросмотре.} few {Ещё # группы скрыты "
         "в этом предпросмотре.} other {Ещё # групп скрыто в этом предпросмотре.}}"},
        {"duplicate_review.groups.scanning_compact",
         "{count, plural, one {Пока подтверждена # группа дубликатов. Полный обзор откроется после "
         "завершения сканирования.} few {Пока подтверждены # группы дубликатов. Полный обзор "
         "откроется после завершения сканирования.} other {Пока подтверждено # групп дубликатов. "
         "Полный обзор откроется после завершения сканирования.}}"},
        {"duplicate_review.groups.scanning_hidden_count",
         "{count, plural, one {# группа уже вне предела живого предпросмотра.} few {# группы уже "
         "вне предела живого предпросмотра.} other {# групп уже вне предела живого "
         "предпросмотра.}}"},
        {"duplicate_review.issues.count",
         "{count, plural, one {# путь} few {# пути} other {# путей}}"},
        {"duplicate_review.issues.empty",
         "Проблем с доступом и правилами пока нет. Правила для пакетов и облака видны ещё до "
         "сканирования."},
        {"duplicate_review.issues.hidden_count",
         "{count, plural, one {Скрыта ещё # группа проблем.} few {Скрыты ещё # группы проблем.} "
         "other {Скрыто ещё # групп проблем.}}"},
        {"duplicate_review.issues.section", "Доступ и правила"},
        {"duplicate_review.issues.summary",
         "Заблокированные пути собраны здесь в сводку, а не в сырой журнал событий."},
        {"duplicate_review.member.explicit_keeper", "Оставляется"},
        {"duplicate_review.member.hidden",
         "Скрыты %2$@: ещё %1$@ в этом предпросмотре, чтобы обзор оставался отзывчивым."},
        {"duplicate_review.member.hidden.item", "копии"},
        {"duplicate_review.member.hidden_with_selection",
         "Скрыты %2$@: ещё %1$@ в этом предпросмотре. Из скрытых выбрано текущим пресетом: %3$@."},
        {"duplicate_review.member.keeper_candidate", "Кандидат на сохранение"},
        {"duplicate_review.member.open_finder", "Показать в файлах"},
        {"duplicate_review.member.quick_look", "Просмотр"},
        {"duplicate_review.member.reveal_disk_map", "Показать на карте диска"},
        {"duplicate_review.preset.clear", "Снять выбор"},
        {"duplicate_review.preset.keep_in_documents", "Оставить в Документах"},
        {"duplicate_review.preset.keep_in_pictures", "Оставить в Изображениях"},
        {"duplicate_review.preset.keep_local_review_cloud",
         "Оставить локальные, проверить облачные копии"},
        {"duplicate_review.preset.keep_newest", "Оставить самую новую"},
        {"duplicate_review.preset.keep_oldest", "Оставить самую старую"},
        {"duplicate_review.preset.menu", "Автовыбор"},
        {"duplicate_review.preset.preview.summary",
         "%@ изменит {groups, plural, one {# группу} few {# группы} other {# групп}}, выберет "
         "{selected, plural, one {# копию} few {# копии} other {# копий}} и оставит {kept, "
         "plural, one {# копию} few {# копии} other {# копий}}."},
        {"duplicate_review.preset.select_downloads", "Выбрать копии в Загрузках"},
        {"duplicate_review.preset.select_external", "Выбрать копии на внешних дисках"},
        {"duplicate_review.preview.close", "Закрыть"},
        {"duplicate_review.preview.image", "Изображение %@"},
        {"duplicate_review.preview.image_size", "Изображение %@, %@ × %@ пикселей"},
        {"duplicate_review.preview.modified", "Изменён: %@"},
        {"duplicate_review.preview.size", "Размер: %@"},
        {"duplicate_review.preview.text_truncated", "Показаны только первые строки."},
        {"duplicate_review.preview.unavailable",
         "Для такого файла здесь нет просмотра. Он никогда не открывается в другом приложении."},
        {"duplicate_review.queue.action.block", "Отметить как заблокированную"},
        {"duplicate_review.queue.action.ignore", "Игнорировать"},
        {"duplicate_review.queue.action.mark_reviewed", "Отметить как проверенную"},
        {"duplicate_review.queue.action.reset", "Сбросить сохранённое состояние"},
        {"duplicate_review.queue.action.restore", "Вернуть в очередь"},
        {"duplicate_review.queue.action.unpin_keeper", "Открепить оставляемую копию"},
        {"duplicate_review.queue.actions.menu", "Статус"},
        {"duplicate_review.savings.caveat.default",
         "Уверенность: %@. Физическая экономия может быть меньше для копий при записи (reflink), "
         "жёстких ссылок, разреженных и облачных файлов."},
        {"duplicate_review.savings.caveat.multiple_volumes",
         "Уверенность: %@. Тома показаны отдельно; физическая экономия не является точной суммой "
         "по всем томам. Физическая экономия может быть меньше для копий при записи (reflink), "
         "жёстких ссылок, разреженных и облачных файлов."},
        {"duplicate_review.savings.confidence.high", "высокая"},
        {"duplicate_review.savings.confidence.low", "низкая"},
        {"duplicate_review.savings.confidence.medium", "средняя"},
        {"duplicate_review.savings.confidence.unknown", "неизвестна"},
        {"duplicate_review.savings.per_volume.more",
         "· {count, plural, one {ещё # том} few {ещё # тома} other {ещё # томов}}"},
        {"duplicate_review.savings.physical_unknown", "Неизвестно"},
        {"duplicate_review.smart.keeper.none", "Нет рекомендации, какую копию оставить"},
        {"duplicate_review.smart.proof.missing",
         "Нет полного доказательства SHA-256, поэтому пресеты и применение заблокированы."},
        {"duplicate_review.smart.proof.title", "Доказательство"},
        {"duplicate_review.smart.proof.verified",
         "Проверенное доказательство только точное: одинаковый логический размер и полный "
         "SHA-256."},
        {"duplicate_review.smart.recommendation.advisory",
         "Только рекомендация. Она не выбирает и не меняет файлы и не запускает очистку сама."},
        {"duplicate_review.smart.recommendation.title", "Умная проверка"},
        {"duplicate_review.smart.selection.keepers", "Остаются"},
        {"duplicate_review.smart.selection.title", "Ваш выбор"},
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
