#include "DevProfiles/DevProfileExplanation.h"

namespace kelvane {

namespace {

// The texts in the order English, Russian, German, Spanish, French, Japanese, Korean, Dutch,
// Brazilian Portuguese, Simplified Chinese.
DevProfileLocalizedCopy text(std::string english, std::string russian, std::string german,
                             std::string spanish, std::string french, std::string japanese,
                             std::string korean, std::string dutch, std::string portugueseBrazil,
                             std::string chineseSimplified) {
    return {std::move(english),          std::move(russian), std::move(german),
            std::move(spanish),          std::move(french),  std::move(japanese),
            std::move(korean),           std::move(dutch),   std::move(portugueseBrazil),
            std::move(chineseSimplified)};
}

/// A text written only in English and Russian; other languages read the English one.
DevProfileLocalizedCopy englishAndRussian(std::string english, std::string russian) {
    return {std::move(english), std::move(russian), std::nullopt, std::nullopt, std::nullopt,
            std::nullopt,       std::nullopt,       std::nullopt, std::nullopt, std::nullopt};
}

DevProfileExplanation xcodeDerivedData() {
    return {
        text("Build intermediates, indexes and project-specific Xcode caches.",
             "Промежуточные файлы сборки, индексы и кэши Xcode для отдельных проектов.",
             "Build-Zwischenstände, Indizes und projektbezogene Xcode-Caches.",
             "Archivos intermedios de compilación, índices y cachés de Xcode por proyecto.",
             "Fichiers intermédiaires de build, index et caches Xcode propres à chaque projet.",
             "ビルド中間ファイル、インデックス、プロジェクトごとの Xcode キャッシュです。",
             "빌드 중간 파일, 인덱스 및 프로젝트별 Xcode 캐시입니다.",
             "Tussenbestanden van builds, indexen en projectspecifieke Xcode-caches.",
             "Arquivos intermediários de build, índices e caches do Xcode por projeto.",
             "构建中间文件、索引以及各项目专属的 Xcode 缓存。"),
        text("Derived Data contains build products, indexing data and per-project Xcode "
             "intermediates.",
             "В Derived Data хранятся результаты сборки, данные индексации и промежуточные "
             "файлы Xcode для каждого проекта.",
             "Derived Data enthält Build-Produkte, Indexdaten und Xcode-Zwischenstände pro "
             "Projekt.",
             "Derived Data contiene productos de compilación, datos de indexación y archivos "
             "intermedios de Xcode por proyecto.",
             "Derived Data contient les produits de build, les données d’indexation et les "
             "fichiers intermédiaires Xcode de chaque projet.",
             "Derived Data には、ビルド成果物、インデックスデータ、プロジェクトごとの Xcode "
             "中間ファイルが含まれます。",
             "Derived Data에는 빌드 결과물, 인덱싱 데이터 및 프로젝트별 Xcode 중간 파일이 "
             "들어 있습니다.",
             "Derived Data bevat buildproducten, indexgegevens en Xcode-tussenbestanden per "
             "project.",
             "O Derived Data contém produtos de build, dados de indexação e arquivos "
             "intermediários do Xcode de cada projeto.",
             "Derived Data 包含构建产物、索引数据以及每个项目的 Xcode 中间文件。"),
        text("It grows quickly across projects, branches, simulators and repeated builds.",
             "Папка быстро растёт из-за множества проектов, веток, симуляторов и повторных "
             "сборок.",
             "Der Ordner wächst schnell mit Projekten, Branches, Simulatoren und wiederholten "
             "Builds.",
             "Crece rápidamente con cada proyecto, rama, simulador y compilación repetida.",
             "Il grossit vite avec les projets, les branches, les simulateurs et les builds "
             "répétés.",
             "プロジェクト、ブランチ、シミュレータ、繰り返しのビルドによって急速に増えます。",
             "프로젝트, 브랜치, 시뮬레이터, 반복 빌드가 늘어날수록 빠르게 커집니다.",
             "Het groeit snel door projecten, branches, simulators en herhaalde builds.",
             "Cresce rapidamente com projetos, branches, simuladores e builds repetidos.",
             "它会随着项目、分支、模拟器和反复构建而迅速增长。"),
        text("The next build and indexing pass may be slower while Xcode recreates everything.",
             "Следующие сборка и индексация могут идти медленнее, пока Xcode всё создаёт "
             "заново.",
             "Der nächste Build und die nächste Indizierung können langsamer sein, während Xcode "
             "alles neu erstellt.",
             "La próxima compilación e indexación pueden ser más lentas mientras Xcode lo vuelve "
             "a crear todo.",
             "Le prochain build et la prochaine indexation peuvent être plus lents le temps que "
             "Xcode recrée tout.",
             "Xcode がすべてを再作成する間、次回のビルドとインデックス作成が遅くなることが"
             "あります。",
             "Xcode가 모든 것을 다시 만드는 동안 다음 빌드와 인덱싱이 느려질 수 있습니다.",
             "De volgende build en indexering kunnen trager zijn terwijl Xcode alles opnieuw "
             "aanmaakt.",
             "O próximo build e a próxima indexação podem ficar mais lentos enquanto o Xcode "
             "recria tudo.",
             "在 Xcode 重新生成所有内容期间，下一次构建和索引可能会变慢。"),
        text("Yes. Automatically during future builds and indexing.",
             "Да. Автоматически при следующих сборках и индексации.",
             "Ja. Automatisch bei künftigen Builds und Indizierungen.",
             "Sí. Automáticamente en futuras compilaciones e indexaciones.",
             "Oui. Automatiquement lors des prochains builds et indexations.",
             "はい。今後のビルドとインデックス作成で自動的に再作成されます。",
             "예. 이후 빌드와 인덱싱 중에 자동으로 다시 생성됩니다.",
             "Ja. Automatisch bij toekomstige builds en indexeringen.",
             "Sim. Automaticamente nos próximos builds e indexações.",
             "会。会在之后的构建和索引过程中自动重新生成。"),
        text("Low-risk cleanup. Good when Derived Data is large and you can accept a slower "
             "first rebuild.",
             "Очистка с низким риском. Подходит, когда Derived Data занимает много места и "
             "первая пересборка может быть медленнее.",
             "Bereinigung mit geringem Risiko. Sinnvoll, wenn Derived Data groß ist und ein "
             "langsamerer erster Neubau in Ordnung ist.",
             "Limpieza de bajo riesgo. Conviene cuando Derived Data es grande y aceptas una "
             "primera recompilación más lenta.",
             "Nettoyage à faible risque. Utile quand Derived Data est volumineux et qu’une "
             "première recompilation plus lente vous convient.",
             "低リスクのクリーンアップです。Derived Data が大きく、最初の再ビルドが遅くなっても"
             "構わない場合に適しています。",
             "위험도가 낮은 정리입니다. Derived Data가 크고 첫 재빌드가 느려져도 괜찮을 때 "
             "적합합니다.",
             "Opruimen met weinig risico. Geschikt als Derived Data groot is en een tragere "
             "eerste rebuild geen probleem is.",
             "Limpeza de baixo risco. Boa opção quando o Derived Data está grande e você aceita "
             "um primeiro rebuild mais lento.",
             "低风险清理。适合 Derived Data 很大且可以接受首次重新构建变慢的情况。"),
    };
}

DevProfileExplanation xcodeArchives() {
    return {
        text("Archived app builds, dSYMs and export artifacts.",
             "Архивы сборок приложений, dSYM и файлы экспорта.",
             "Archivierte App-Builds, dSYMs und Export-Artefakte.",
             "Compilaciones de apps archivadas, dSYM y artefactos de exportación.",
             "Builds d’apps archivés, dSYM et artefacts d’exportation.",
             "アーカイブされたアプリのビルド、dSYM、書き出し成果物です。",
             "보관된 앱 빌드, dSYM 및 내보내기 산출물입니다.",
             "Gearchiveerde app-builds, dSYM’s en exportbestanden.",
             "Builds de apps arquivados, dSYMs e artefatos de exportação.",
             "已归档的应用构建、dSYM 和导出产物。"),
        text("Xcode Archives stores release/debug archives and symbol data used for "
             "distribution or debugging.",
             "В Xcode Archives хранятся архивы release/debug и символы, нужные для "
             "распространения или отладки.",
             "Xcode Archives speichert Release- und Debug-Archive sowie Symboldaten für "
             "Verteilung oder Debugging.",
             "Xcode Archives guarda archivos release/debug y datos de símbolos usados para "
             "distribuir o depurar.",
             "Xcode Archives conserve les archives release/debug et les symboles utilisés pour "
             "la distribution ou le débogage.",
             "Xcode Archives には、配布やデバッグに使うリリース／デバッグのアーカイブと"
             "シンボルデータが保存されます。",
             "Xcode Archives에는 배포나 디버깅에 쓰이는 릴리스/디버그 아카이브와 심볼 데이터가 "
             "저장됩니다.",
             "Xcode Archives bewaart release- en debugarchieven en symboolgegevens voor "
             "distributie of debuggen.",
             "O Xcode Archives guarda arquivos de release/debug e dados de símbolos usados para "
             "distribuição ou depuração.",
             "Xcode Archives 保存用于分发或调试的发布/调试归档和符号数据。"),
        text("Old archives often survive long after releases and can consume many gigabytes.",
             "Старые архивы часто остаются надолго после релизов и могут занимать много "
             "гигабайт.",
             "Alte Archive bleiben oft lange nach einem Release liegen und belegen viele "
             "Gigabyte.",
             "Los archivos antiguos suelen quedarse mucho después de los lanzamientos y pueden "
             "ocupar muchos gigabytes.",
             "Les anciennes archives restent souvent longtemps après les versions publiées et "
             "peuvent occuper de nombreux gigaoctets.",
             "古いアーカイブはリリース後も長く残りがちで、何ギガバイトも占めることがあります。",
             "오래된 아카이브는 릴리스 후에도 오래 남아 수 기가바이트를 차지할 수 있습니다.",
             "Oude archieven blijven vaak lang na een release staan en kunnen vele gigabytes "
             "innemen.",
             "Arquivos antigos costumam ficar muito tempo depois dos lançamentos e podem ocupar "
             "muitos gigabytes.",
             "旧归档往往在发布后长期保留，可能占用数 GB 空间。"),
        text("You may lose old exported builds or symbol bundles unless you rebuild or "
             "re-export them.",
             "Вы можете потерять старые экспортированные сборки или пакеты символов, если не "
             "пересоберёте или не экспортируете их снова.",
             "Alte exportierte Builds oder Symbolpakete können verloren gehen, wenn Sie sie "
             "nicht neu erstellen oder erneut exportieren.",
             "Puedes perder compilaciones exportadas antiguas o paquetes de símbolos si no los "
             "recompilas o vuelves a exportar.",
             "Vous risquez de perdre d’anciens builds exportés ou paquets de symboles si vous ne "
             "les recompilez ou ne les réexportez pas.",
             "再ビルドや再書き出しをしない限り、古い書き出し済みビルドやシンボルバンドルを"
             "失う可能性があります。",
             "다시 빌드하거나 다시 내보내지 않으면 예전에 내보낸 빌드나 심볼 번들을 잃을 수 "
             "있습니다.",
             "Oude geëxporteerde builds of symboolbundels kunnen verloren gaan, tenzij u ze "
             "opnieuw bouwt of exporteert.",
             "Você pode perder builds exportados antigos ou pacotes de símbolos, a menos que os "
             "recompile ou exporte de novo.",
             "除非重新构建或重新导出，否则可能会丢失旧的导出构建或符号包。"),
        text("Only partially. New archives appear when you build again, but old archived "
             "artifacts are not restored automatically.",
             "Лишь частично. Новые архивы появятся при следующих сборках, но старые "
             "архивные файлы автоматически не восстановятся.",
             "Nur teilweise. Neue Archive entstehen beim nächsten Build, alte archivierte "
             "Artefakte werden aber nicht automatisch wiederhergestellt.",
             "Solo en parte. Aparecen archivos nuevos al volver a compilar, pero los artefactos "
             "archivados antiguos no se restauran automáticamente.",
             "Seulement en partie. De nouvelles archives apparaissent quand vous recompilez, "
             "mais les anciens artefacts archivés ne sont pas restaurés automatiquement.",
             "一部のみです。再ビルドすると新しいアーカイブはできますが、古いアーカイブは自動では"
             "戻りません。",
             "일부만 가능합니다. 다시 빌드하면 새 아카이브가 생기지만 예전 아카이브는 자동으로 "
             "복원되지 않습니다.",
             "Slechts gedeeltelijk. Nieuwe archieven ontstaan als u opnieuw bouwt, maar oude "
             "gearchiveerde bestanden komen niet vanzelf terug.",
             "Só em parte. Novos arquivos aparecem quando você compila de novo, mas os artefatos "
             "arquivados antigos não são restaurados automaticamente.",
             "仅部分可以。再次构建时会生成新的归档，但旧的归档产物不会自动恢复。"),
        text("Review carefully. Keep the archives you still need for releases, symbols or "
             "rollback workflows.",
             "Проверяйте внимательно. Оставьте архивы, которые ещё нужны для релизов, символов "
             "или отката.",
             "Sorgfältig prüfen. Behalten Sie die Archive, die Sie noch für Releases, Symbole "
             "oder Rollbacks brauchen.",
             "Revisa con cuidado. Conserva los archivos que aún necesites para lanzamientos, "
             "símbolos o reversiones.",
             "Vérifiez attentivement. Gardez les archives encore utiles pour les versions, les "
             "symboles ou les retours arrière.",
             "慎重に確認してください。リリース、シンボル、ロールバックにまだ必要なアーカイブは"
             "残してください。",
             "신중하게 검토하세요. 릴리스, 심볼 또는 롤백에 아직 필요한 아카이브는 남겨 두세요.",
             "Controleer zorgvuldig. Bewaar de archieven die u nog nodig hebt voor releases, "
             "symbolen of terugdraaien.",
             "Revise com cuidado. Mantenha os arquivos de que ainda precisa para lançamentos, "
             "símbolos ou reversões.",
             "请仔细检查。保留发布、符号或回滚仍需要的归档。"),
    };
}

DevProfileExplanation xcodeCoreSimulator() {
    return {
        text("CoreSimulator runtimes, device state and installed app sandboxes.",
             "Среды CoreSimulator, состояние устройств и песочницы установленных приложений.",
             "CoreSimulator-Laufzeiten, Gerätezustand und Sandboxes installierter Apps.",
             "Entornos de CoreSimulator, estado de dispositivos y sandboxes de apps instaladas.",
             "Environnements CoreSimulator, état des appareils et bacs à sable des apps "
             "installées.",
             "CoreSimulator のランタイム、デバイスの状態、インストール済みアプリのサンドボックス"
             "です。",
             "CoreSimulator 런타임, 기기 상태 및 설치된 앱의 샌드박스입니다.",
             "CoreSimulator-runtimes, apparaatstatus en sandboxes van geïnstalleerde apps.",
             "Runtimes do CoreSimulator, estado dos dispositivos e sandboxes de apps instalados.",
             "CoreSimulator 运行时、设备状态以及已安装应用的沙盒。"),
        text("CoreSimulator keeps simulator runtimes, device images, app containers and "
             "simulator state.",
             "CoreSimulator хранит среды симуляторов, образы устройств, контейнеры приложений "
             "и состояние симуляторов.",
             "CoreSimulator speichert Simulator-Laufzeiten, Geräte-Images, App-Container und "
             "den Simulatorzustand.",
             "CoreSimulator guarda entornos de simulador, imágenes de dispositivos, contenedores "
             "de apps y el estado del simulador.",
             "CoreSimulator conserve les environnements de simulateur, les images d’appareils, "
             "les conteneurs d’apps et l’état des simulateurs.",
             "CoreSimulator は、シミュレータのランタイム、デバイスイメージ、アプリコンテナ、"
             "シミュレータの状態を保持します。",
             "CoreSimulator는 시뮬레이터 런타임, 기기 이미지, 앱 컨테이너 및 시뮬레이터 상태를 "
             "보관합니다.",
             "CoreSimulator bewaart simulatorruntimes, apparaatimages, app-containers en de "
             "simulatorstatus.",
             "O CoreSimulator mantém runtimes de simulador, imagens de dispositivos, contêineres "
             "de apps e o estado do simulador.",
             "CoreSimulator 保存模拟器运行时、设备镜像、应用容器和模拟器状态。"),
        text("Simulator data often becomes one of the largest Xcode storage categories.",
             "Данные симуляторов часто становятся одной из самых больших категорий хранения "
             "Xcode.",
             "Simulatordaten werden oft zu einer der größten Speicherkategorien von Xcode.",
             "Los datos del simulador suelen convertirse en una de las categorías de "
             "almacenamiento más grandes de Xcode.",
             "Les données des simulateurs deviennent souvent l’une des plus grosses catégories "
             "de stockage d’Xcode.",
             "シミュレータのデータは、Xcode の中でも特に大きなストレージ項目になりがちです。",
             "시뮬레이터 데이터는 Xcode에서 가장 큰 저장 공간 항목 중 하나가 되는 경우가 "
             "많습니다.",
             "Simulatorgegevens worden vaak een van de grootste opslagcategorieën van Xcode.",
             "Os dados do simulador costumam virar uma das maiores categorias de armazenamento "
             "do Xcode.",
             "模拟器数据常常成为 Xcode 中占用空间最大的类别之一。"),
        text("You can lose simulator device state, installed test apps and cached runtimes.",
             "Вы можете потерять состояние симулированных устройств, установленные тестовые "
             "приложения и кэшированные среды.",
             "Gerätezustände der Simulatoren, installierte Test-Apps und zwischengespeicherte "
             "Laufzeiten können verloren gehen.",
             "Puedes perder el estado de los dispositivos simulados, las apps de prueba "
             "instaladas y los entornos en caché.",
             "Vous pouvez perdre l’état des appareils simulés, les apps de test installées et "
             "les environnements en cache.",
             "シミュレータのデバイス状態、インストール済みのテストアプリ、キャッシュされた"
             "ランタイムを失う可能性があります。",
             "시뮬레이터 기기 상태, 설치된 테스트 앱 및 캐시된 런타임을 잃을 수 있습니다.",
             "U kunt de status van gesimuleerde apparaten, geïnstalleerde test-apps en "
             "gecachete runtimes kwijtraken.",
             "Você pode perder o estado dos dispositivos simulados, apps de teste instalados e "
             "runtimes em cache.",
             "可能会丢失模拟器设备状态、已安装的测试应用和缓存的运行时。"),
        text("Partially. Devices and caches return over time, but runtimes may require large "
             "downloads again.",
             "Частично. Устройства и кэши со временем появятся снова, но среды может "
             "понадобиться заново скачивать большими объёмами.",
             "Teilweise. Geräte und Caches kehren mit der Zeit zurück, Laufzeiten erfordern aber "
             "eventuell erneut große Downloads.",
             "Parcialmente. Los dispositivos y las cachés vuelven con el tiempo, pero los "
             "entornos pueden requerir descargas grandes otra vez.",
             "En partie. Les appareils et les caches reviennent avec le temps, mais les "
             "environnements peuvent exiger de gros téléchargements.",
             "部分的に戻ります。デバイスやキャッシュは次第に戻りますが、ランタイムは再び大きな"
             "ダウンロードが必要になることがあります。",
             "부분적으로 돌아옵니다. 기기와 캐시는 시간이 지나면 다시 생기지만 런타임은 다시 큰 "
             "다운로드가 필요할 수 있습니다.",
             "Gedeeltelijk. Apparaten en caches komen na verloop van tijd terug, maar runtimes "
             "vragen mogelijk opnieuw grote downloads.",
             "Parcialmente. Dispositivos e caches voltam com o tempo, mas os runtimes podem "
             "exigir downloads grandes de novo.",
             "部分可以。设备和缓存会逐渐恢复，但运行时可能需要再次进行大量下载。"),
        text("Review carefully. Best for removing old runtimes or simulator state you no longer "
             "need.",
             "Проверяйте внимательно. Лучше всего подходит для удаления старых сред или "
             "ненужного состояния симуляторов.",
             "Sorgfältig prüfen. Am besten, um alte Laufzeiten oder nicht mehr benötigte "
             "Simulatorzustände zu entfernen.",
             "Revisa con cuidado. Ideal para quitar entornos antiguos o estados de simulador que "
             "ya no necesitas.",
             "Vérifiez attentivement. Idéal pour retirer d’anciens environnements ou des états "
             "de simulateur devenus inutiles.",
             "慎重に確認してください。古いランタイムや不要になったシミュレータの状態を削除する"
             "のに最適です。",
             "신중하게 검토하세요. 오래된 런타임이나 더 이상 필요 없는 시뮬레이터 상태를 지울 때 "
             "가장 좋습니다.",
             "Controleer zorgvuldig. Vooral geschikt om oude runtimes of overbodige "
             "simulatorstatus te verwijderen.",
             "Revise com cuidado. Ideal para remover runtimes antigos ou estados de simulador "
             "que você não usa mais.",
             "请仔细检查。最适合删除旧运行时或不再需要的模拟器状态。"),
    };
}

DevProfileExplanation xcodeDeviceSupport() {
    return {
        text("Device support files for connected iOS versions and symbols.",
             "Файлы поддержки устройств для подключавшихся версий iOS и символы.",
             "Gerätesupport-Dateien und Symbole für verbundene iOS-Versionen.",
             "Archivos de soporte de dispositivos y símbolos para las versiones de iOS "
             "conectadas.",
             "Fichiers de prise en charge des appareils et symboles pour les versions d’iOS "
             "connectées.",
             "接続した iOS バージョン用のデバイスサポートファイルとシンボルです。",
             "연결했던 iOS 버전용 기기 지원 파일과 심볼입니다.",
             "Apparaatondersteuningsbestanden en symbolen voor verbonden iOS-versies.",
             "Arquivos de suporte a dispositivos e símbolos das versões do iOS conectadas.",
             "已连接 iOS 版本的设备支持文件和符号。"),
        text("Xcode stores device support data so it can debug and symbolicate builds for "
             "connected iOS versions.",
             "Xcode хранит данные поддержки устройств, чтобы отлаживать и символизировать "
             "сборки для подключённых версий iOS.",
             "Xcode speichert Gerätesupport-Daten, um Builds für verbundene iOS-Versionen zu "
             "debuggen und zu symbolisieren.",
             "Xcode guarda datos de soporte de dispositivos para depurar y simbolizar "
             "compilaciones en las versiones de iOS conectadas.",
             "Xcode conserve les données de prise en charge des appareils pour déboguer et "
             "symboliser les builds des versions d’iOS connectées.",
             "Xcode は、接続した iOS バージョン向けのビルドをデバッグしシンボル化するために"
             "デバイスサポートデータを保存します。",
             "Xcode는 연결된 iOS 버전의 빌드를 디버깅하고 심볼화하기 위해 기기 지원 데이터를 "
             "저장합니다.",
             "Xcode bewaart apparaatondersteuningsgegevens om builds voor verbonden "
             "iOS-versies te debuggen en te symboliseren.",
             "O Xcode guarda dados de suporte a dispositivos para depurar e simbolizar builds "
             "das versões do iOS conectadas.",
             "Xcode 保存设备支持数据，以便为已连接的 iOS 版本调试构建并进行符号化。"),
        text("These folders accumulate for every device OS version you connect or debug "
             "against.",
             "Эти папки накапливаются для каждой версии ОС устройства, которое вы подключаете "
             "или отлаживаете.",
             "Diese Ordner sammeln sich für jede Geräte-OS-Version an, die Sie verbinden oder "
             "debuggen.",
             "Estas carpetas se acumulan por cada versión del sistema del dispositivo que "
             "conectas o depuras.",
             "Ces dossiers s’accumulent pour chaque version du système des appareils que vous "
             "connectez ou déboguez.",
             "これらのフォルダは、接続またはデバッグしたデバイスの OS バージョンごとに増えて"
             "いきます。",
             "이 폴더는 연결하거나 디버깅한 기기의 OS 버전마다 쌓입니다.",
             "Deze mappen stapelen zich op voor elke OS-versie van apparaten die u verbindt of "
             "debugt.",
             "Essas pastas se acumulam para cada versão do sistema dos dispositivos que você "
             "conecta ou depura.",
             "每连接或调试一种设备系统版本，这些文件夹就会增加。"),
        text("Connecting or debugging those OS versions again may trigger a fresh device "
             "support download.",
             "Повторное подключение или отладка этих версий ОС может снова запустить загрузку "
             "данных поддержки.",
             "Wenn Sie diese OS-Versionen erneut verbinden oder debuggen, wird der Gerätesupport "
             "eventuell neu geladen.",
             "Volver a conectar o depurar esas versiones del sistema puede iniciar una nueva "
             "descarga del soporte de dispositivos.",
             "Reconnecter ou déboguer ces versions du système peut relancer le téléchargement "
             "de la prise en charge des appareils.",
             "それらの OS バージョンを再び接続またはデバッグすると、デバイスサポートが改めて"
             "ダウンロードされることがあります。",
             "해당 OS 버전을 다시 연결하거나 디버깅하면 기기 지원 파일을 새로 내려받을 수 "
             "있습니다.",
             "Als u die OS-versies opnieuw verbindt of debugt, kan de apparaatondersteuning "
             "opnieuw worden gedownload.",
             "Conectar ou depurar essas versões do sistema de novo pode iniciar um novo download "
             "do suporte a dispositivos.",
             "再次连接或调试这些系统版本时，可能会重新下载设备支持文件。"),
        text("Yes. When Xcode needs that device support again.",
             "Да. Когда Xcode снова понадобится поддержка этого устройства.",
             "Ja. Sobald Xcode diesen Gerätesupport wieder braucht.",
             "Sí. Cuando Xcode vuelva a necesitar ese soporte de dispositivo.",
             "Oui. Quand Xcode aura de nouveau besoin de cette prise en charge.",
             "はい。Xcode がそのデバイスサポートを再び必要としたときに作成されます。",
             "예. Xcode가 해당 기기 지원을 다시 필요로 할 때 생성됩니다.",
             "Ja. Zodra Xcode die apparaatondersteuning weer nodig heeft.",
             "Sim. Quando o Xcode precisar desse suporte de novo.",
             "会。当 Xcode 再次需要该设备支持时会重新生成。"),
        text("Review if you actively debug older devices; otherwise this is usually "
             "reclaimable.",
             "Проверьте, если вы отлаживаете старые устройства; иначе это место обычно можно "
             "освободить.",
             "Prüfen Sie, ob Sie ältere Geräte aktiv debuggen; sonst ist dieser Platz meist "
             "freigebbar.",
             "Revisa si depuras dispositivos antiguos; si no, este espacio suele poder "
             "liberarse.",
             "Vérifiez si vous déboguez encore d’anciens appareils ; sinon cet espace peut "
             "généralement être récupéré.",
             "古いデバイスを現在もデバッグしているなら確認してください。そうでなければ通常は"
             "解放できます。",
             "오래된 기기를 계속 디버깅한다면 검토하세요. 그렇지 않으면 보통 정리해도 됩니다.",
             "Controleer dit als u oudere apparaten actief debugt; anders is deze ruimte meestal "
             "vrij te maken.",
             "Revise se você ainda depura dispositivos antigos; caso contrário, este espaço "
             "costuma poder ser liberado.",
             "如果你仍在调试旧设备请先检查；否则这部分空间通常可以回收。"),
    };
}

DevProfileExplanation swiftPMCache() {
    return {
        text("Downloaded Swift packages and SwiftPM metadata cache.",
             "Загруженные пакеты Swift и кэш метаданных SwiftPM.",
             "Heruntergeladene Swift-Pakete und SwiftPM-Metadaten-Cache.",
             "Paquetes de Swift descargados y caché de metadatos de SwiftPM.",
             "Paquets Swift téléchargés et cache de métadonnées SwiftPM.",
             "ダウンロード済みの Swift パッケージと SwiftPM のメタデータキャッシュです。",
             "다운로드한 Swift 패키지와 SwiftPM 메타데이터 캐시입니다.",
             "Gedownloade Swift-pakketten en SwiftPM-metadatacache.",
             "Pacotes Swift baixados e cache de metadados do SwiftPM.",
             "已下载的 Swift 包和 SwiftPM 元数据缓存。"),
        text("Swift Package Manager caches fetched packages and package metadata to speed up "
             "dependency resolution.",
             "Swift Package Manager кэширует загруженные пакеты и их метаданные, чтобы быстрее "
             "разрешать зависимости.",
             "Swift Package Manager speichert geladene Pakete und Paketmetadaten, um "
             "Abhängigkeiten schneller aufzulösen.",
             "Swift Package Manager guarda en caché los paquetes descargados y sus metadatos "
             "para resolver dependencias más rápido.",
             "Swift Package Manager met en cache les paquets récupérés et leurs métadonnées pour "
             "résoudre plus vite les dépendances.",
             "Swift Package Manager は、依存関係の解決を速くするために取得したパッケージと"
             "メタデータをキャッシュします。",
             "Swift Package Manager는 의존성 해석을 빠르게 하려고 가져온 패키지와 메타데이터를 "
             "캐시합니다.",
             "Swift Package Manager bewaart opgehaalde pakketten en pakketmetadata om "
             "afhankelijkheden sneller op te lossen.",
             "O Swift Package Manager guarda em cache os pacotes baixados e seus metadados para "
             "resolver dependências mais rápido.",
             "Swift Package Manager 会缓存已获取的包及其元数据，以加快依赖解析。"),
        text("Package versions accumulate across projects, branches and experiments.",
             "Версии пакетов накапливаются из-за разных проектов, веток и экспериментов.",
             "Paketversionen sammeln sich über Projekte, Branches und Experimente hinweg an.",
             "Las versiones de paquetes se acumulan entre proyectos, ramas y experimentos.",
             "Les versions de paquets s’accumulent au fil des projets, des branches et des "
             "essais.",
             "パッケージのバージョンは、プロジェクト、ブランチ、試行ごとに蓄積されます。",
             "패키지 버전이 프로젝트, 브랜치, 실험을 거치며 쌓입니다.",
             "Pakketversies stapelen zich op over projecten, branches en experimenten heen.",
             "As versões de pacotes se acumulam entre projetos, branches e experimentos.",
             "包的各个版本会在不同项目、分支和试验中不断累积。"),
        text("The next package resolve may redownload dependencies and rebuild package state.",
             "При следующем разрешении пакетов зависимости могут скачаться заново, а состояние "
             "пакетов — пересобраться.",
             "Beim nächsten Auflösen werden Abhängigkeiten eventuell neu geladen und der "
             "Paketzustand neu aufgebaut.",
             "La próxima resolución de paquetes puede volver a descargar dependencias y "
             "reconstruir su estado.",
             "La prochaine résolution des paquets peut retélécharger les dépendances et "
             "reconstruire leur état.",
             "次回のパッケージ解決で、依存関係が再ダウンロードされ、パッケージの状態が再構築"
             "されることがあります。",
             "다음 패키지 해석 때 의존성을 다시 내려받고 패키지 상태를 다시 만들 수 있습니다.",
             "Bij de volgende pakketresolutie worden afhankelijkheden mogelijk opnieuw "
             "gedownload en wordt de pakketstatus herbouwd.",
             "A próxima resolução de pacotes pode baixar as dependências de novo e reconstruir "
             "o estado dos pacotes.",
             "下次解析包时可能会重新下载依赖并重建包状态。"),
        text("Yes. Automatically during future package resolves.",
             "Да. Автоматически при следующих разрешениях пакетов.",
             "Ja. Automatisch bei künftigen Paketauflösungen.",
             "Sí. Automáticamente en futuras resoluciones de paquetes.",
             "Oui. Automatiquement lors des prochaines résolutions de paquets.",
             "はい。今後のパッケージ解決時に自動的に作成されます。",
             "예. 이후 패키지 해석 중에 자동으로 생성됩니다.",
             "Ja. Automatisch bij toekomstige pakketresoluties.",
             "Sim. Automaticamente nas próximas resoluções de pacotes.",
             "会。会在之后解析包时自动重新生成。"),
        text("Low-risk cleanup if you can accept a slower first resolve afterward.",
             "Очистка с низким риском, если вас устроит более медленное первое разрешение "
             "зависимостей.",
             "Bereinigung mit geringem Risiko, wenn eine langsamere erste Auflösung danach in "
             "Ordnung ist.",
             "Limpieza de bajo riesgo si aceptas una primera resolución más lenta después.",
             "Nettoyage à faible risque si une première résolution plus lente ensuite vous "
             "convient.",
             "その後の最初の解決が遅くなっても構わなければ、低リスクのクリーンアップです。",
             "이후 첫 의존성 해석이 느려져도 괜찮다면 위험도가 낮은 정리입니다.",
             "Opruimen met weinig risico als een tragere eerste resolutie daarna geen probleem "
             "is.",
             "Limpeza de baixo risco se você aceitar uma primeira resolução mais lenta depois.",
             "如果可以接受之后首次解析变慢，这是低风险清理。"),
    };
}

DevProfileExplanation homebrewCaches() {
    return {
        text("Downloaded Homebrew bottles and package cache.",
             "Загруженные бутылки Homebrew и кэш пакетов.",
             "Heruntergeladene Homebrew-Bottles und Paket-Cache.",
             "Bottles de Homebrew descargadas y caché de paquetes.",
             "Bottles Homebrew téléchargées et cache de paquets.",
             "ダウンロード済みの Homebrew ボトルとパッケージキャッシュです。",
             "다운로드한 Homebrew 보틀과 패키지 캐시입니다.",
             "Gedownloade Homebrew-bottles en pakketcache.",
             "Bottles do Homebrew baixadas e cache de pacotes.",
             "已下载的 Homebrew bottle 和软件包缓存。"),
        text("Homebrew stores downloaded formulas, bottles and related metadata locally.",
             "Homebrew хранит загруженные формулы, бутылки и связанные метаданные локально.",
             "Homebrew speichert heruntergeladene Formeln, Bottles und zugehörige Metadaten "
             "lokal.",
             "Homebrew guarda localmente las fórmulas, bottles y metadatos descargados.",
             "Homebrew conserve localement les formules, bottles et métadonnées téléchargées.",
             "Homebrew は、ダウンロードしたフォーミュラ、ボトル、関連メタデータをローカルに"
             "保存します。",
             "Homebrew는 다운로드한 포뮬러, 보틀 및 관련 메타데이터를 로컬에 저장합니다.",
             "Homebrew bewaart gedownloade formules, bottles en bijbehorende metadata lokaal.",
             "O Homebrew guarda localmente fórmulas, bottles e metadados baixados.",
             "Homebrew 会在本地保存已下载的 formula、bottle 及相关元数据。"),
        text("Repeated package installs and upgrades leave old downloads behind.",
             "Повторные установки и обновления пакетов оставляют старые загрузки.",
             "Wiederholte Installationen und Upgrades hinterlassen alte Downloads.",
             "Las instalaciones y actualizaciones repetidas dejan descargas antiguas.",
             "Les installations et mises à jour répétées laissent d’anciens téléchargements.",
             "パッケージのインストールやアップグレードを繰り返すと、古いダウンロードが残ります。",
             "패키지 설치와 업그레이드를 반복하면 예전 다운로드가 남습니다.",
             "Herhaalde installaties en upgrades laten oude downloads achter.",
             "Instalações e atualizações repetidas deixam downloads antigos para trás.",
             "反复安装和升级软件包会留下旧的下载文件。"),
        text("Future brew installs may need to download bottles again.",
             "При следующих установках через brew бутылки, возможно, придётся скачать снова.",
             "Künftige brew-Installationen müssen Bottles eventuell erneut laden.",
             "Las próximas instalaciones con brew pueden tener que descargar bottles de nuevo.",
             "Les prochaines installations brew devront peut-être retélécharger des bottles.",
             "今後の brew インストールでボトルを再ダウンロードする必要があるかもしれません。",
             "이후 brew 설치 때 보틀을 다시 내려받아야 할 수 있습니다.",
             "Toekomstige brew-installaties moeten bottles mogelijk opnieuw downloaden.",
             "As próximas instalações com brew podem precisar baixar bottles de novo.",
             "今后用 brew 安装时可能需要重新下载 bottle。"),
        text("Yes. During future Homebrew installs and upgrades.",
             "Да. При следующих установках и обновлениях через Homebrew.",
             "Ja. Bei künftigen Homebrew-Installationen und -Upgrades.",
             "Sí. En futuras instalaciones y actualizaciones de Homebrew.",
             "Oui. Lors des prochaines installations et mises à jour Homebrew.",
             "はい。今後の Homebrew のインストールやアップグレードで作成されます。",
             "예. 이후 Homebrew 설치와 업그레이드 중에 생성됩니다.",
             "Ja. Bij toekomstige Homebrew-installaties en -upgrades.",
             "Sim. Nas próximas instalações e atualizações do Homebrew.",
             "会。会在之后的 Homebrew 安装和升级中重新生成。"),
        text("Safe cleanup if you do not need to keep package downloads cached locally.",
             "Безопасная очистка, если не нужно хранить загрузки пакетов локально.",
             "Sichere Bereinigung, wenn Paket-Downloads nicht lokal zwischengespeichert bleiben "
             "müssen.",
             "Limpieza segura si no necesitas conservar las descargas de paquetes en caché "
             "local.",
             "Nettoyage sûr si vous n’avez pas besoin de garder les téléchargements de paquets "
             "en cache local.",
             "パッケージのダウンロードをローカルにキャッシュしておく必要がなければ、安全な"
             "クリーンアップです。",
             "패키지 다운로드를 로컬에 캐시해 둘 필요가 없다면 안전한 정리입니다.",
             "Veilig opruimen als u pakketdownloads niet lokaal in de cache hoeft te houden.",
             "Limpeza segura se você não precisa manter os downloads de pacotes em cache local.",
             "如果不需要在本地保留软件包下载缓存，可以放心清理。"),
    };
}

DevProfileExplanation jetbrainsCaches() {
    return {
        text("IDE indexes, logs and local caches for JetBrains tools.",
             "Индексы IDE, журналы и локальные кэши инструментов JetBrains.",
             "IDE-Indizes, Protokolle und lokale Caches der JetBrains-Tools.",
             "Índices del IDE, registros y cachés locales de las herramientas de JetBrains.",
             "Index d’IDE, journaux et caches locaux des outils JetBrains.",
             "JetBrains ツールの IDE インデックス、ログ、ローカルキャッシュです。",
             "JetBrains 도구의 IDE 인덱스, 로그 및 로컬 캐시입니다.",
             "IDE-indexen, logboeken en lokale caches van JetBrains-tools.",
             "Índices de IDE, logs e caches locais das ferramentas JetBrains.",
             "JetBrains 工具的 IDE 索引、日志和本地缓存。"),
        text("JetBrains IDEs store indexes, caches and logs to make projects open and search "
             "faster.",
             "IDE от JetBrains хранят индексы, кэши и журналы, чтобы быстрее открывать проекты "
             "и искать по ним.",
             "JetBrains-IDEs speichern Indizes, Caches und Protokolle, damit Projekte schneller "
             "öffnen und sich schneller durchsuchen lassen.",
             "Los IDE de JetBrains guardan índices, cachés y registros para abrir y buscar en "
             "los proyectos más rápido.",
             "Les IDE JetBrains conservent index, caches et journaux pour ouvrir les projets et "
             "y chercher plus vite.",
             "JetBrains の IDE は、プロジェクトを速く開いて検索できるようにインデックス、"
             "キャッシュ、ログを保存します。",
             "JetBrains IDE는 프로젝트를 더 빨리 열고 검색하려고 인덱스, 캐시 및 로그를 "
             "저장합니다.",
             "JetBrains-IDE’s bewaren indexen, caches en logboeken zodat projecten sneller "
             "openen en doorzoekbaar zijn.",
             "As IDEs da JetBrains guardam índices, caches e logs para abrir e pesquisar "
             "projetos mais rápido.",
             "JetBrains IDE 会保存索引、缓存和日志，让项目打开和搜索更快。"),
        text("Those indexes grow per project, branch and plugin set, especially in large "
             "codebases.",
             "Эти индексы растут с каждым проектом, веткой и набором плагинов, особенно в "
             "больших кодовых базах.",
             "Diese Indizes wachsen mit jedem Projekt, Branch und Plugin-Satz, besonders in "
             "großen Codebasen.",
             "Esos índices crecen con cada proyecto, rama y conjunto de plugins, sobre todo en "
             "bases de código grandes.",
             "Ces index grossissent avec chaque projet, branche et ensemble de plugins, surtout "
             "dans les grandes bases de code.",
             "これらのインデックスは、プロジェクト、ブランチ、プラグイン構成ごとに増え、大規模な"
             "コードベースでは特に大きくなります。",
             "이 인덱스는 프로젝트, 브랜치, 플러그인 구성마다 커지며 큰 코드베이스에서는 "
             "특히 그렇습니다.",
             "Die indexen groeien per project, branch en set plug-ins, vooral in grote "
             "codebases.",
             "Esses índices crescem a cada projeto, branch e conjunto de plugins, principalmente "
             "em bases de código grandes.",
             "这些索引会随项目、分支和插件组合增长，在大型代码库中尤其明显。"),
        text("The next IDE launch may need to reindex projects and rebuild caches.",
             "При следующем запуске IDE может понадобиться заново проиндексировать проекты и "
             "пересобрать кэши.",
             "Beim nächsten IDE-Start müssen Projekte eventuell neu indiziert und Caches neu "
             "aufgebaut werden.",
             "El próximo inicio del IDE puede tener que reindexar proyectos y reconstruir "
             "cachés.",
             "Au prochain lancement, l’IDE devra peut-être réindexer les projets et reconstruire "
             "ses caches.",
             "次回 IDE を起動したときに、プロジェクトの再インデックスとキャッシュの再構築が"
             "必要になることがあります。",
             "다음에 IDE를 실행할 때 프로젝트를 다시 인덱싱하고 캐시를 다시 만들어야 할 수 "
             "있습니다.",
             "Bij de volgende IDE-start moeten projecten mogelijk opnieuw worden geïndexeerd en "
             "caches herbouwd.",
             "Na próxima abertura do IDE, pode ser preciso reindexar projetos e reconstruir "
             "caches.",
             "下次启动 IDE 时可能需要重新索引项目并重建缓存。"),
        text("Yes. Automatically as IDEs reopen your projects.",
             "Да. Автоматически, когда IDE снова откроют ваши проекты.",
             "Ja. Automatisch, wenn die IDEs Ihre Projekte wieder öffnen.",
             "Sí. Automáticamente cuando los IDE vuelvan a abrir tus proyectos.",
             "Oui. Automatiquement quand les IDE rouvrent vos projets.",
             "はい。IDE がプロジェクトを再び開くときに自動的に作成されます。",
             "예. IDE가 프로젝트를 다시 열 때 자동으로 생성됩니다.",
             "Ja. Automatisch wanneer de IDE’s uw projecten weer openen.",
             "Sim. Automaticamente quando as IDEs reabrirem seus projetos.",
             "会。IDE 重新打开项目时会自动重新生成。"),
        text("Low-risk cleanup when indexes are bloated and you can accept one slower reopen.",
             "Очистка с низким риском, когда индексы разрослись и вас устроит одно более "
             "медленное открытие.",
             "Bereinigung mit geringem Risiko, wenn die Indizes aufgebläht sind und ein "
             "langsameres erneutes Öffnen in Ordnung ist.",
             "Limpieza de bajo riesgo cuando los índices están inflados y aceptas una reapertura "
             "más lenta.",
             "Nettoyage à faible risque quand les index ont trop grossi et qu’une réouverture "
             "plus lente vous convient.",
             "インデックスが肥大化していて、一度の再オープンが遅くなっても構わなければ、"
             "低リスクのクリーンアップです。",
             "인덱스가 지나치게 커졌고 한 번 느리게 다시 여는 것이 괜찮다면 위험도가 낮은 "
             "정리입니다.",
             "Opruimen met weinig risico als de indexen opgeblazen zijn en één tragere "
             "heropening geen probleem is.",
             "Limpeza de baixo risco quando os índices estão inchados e você aceita uma "
             "reabertura mais lenta.",
             "当索引过度膨胀且可以接受一次较慢的重新打开时，这是低风险清理。"),
    };
}

DevProfileExplanation npmCache() {
    return javaScriptPackageExplanation(
        text("Downloaded npm tarballs and npm metadata cache.",
             "Загруженные архивы пакетов npm и кэш метаданных npm.",
             "Heruntergeladene npm-Tarballs und npm-Metadaten-Cache.",
             "Tarballs de npm descargados y caché de metadatos de npm.",
             "Archives tarball npm téléchargées et cache de métadonnées npm.",
             "ダウンロード済みの npm tarball と npm メタデータキャッシュです。",
             "다운로드한 npm tarball과 npm 메타데이터 캐시입니다.",
             "Gedownloade npm-tarballs en npm-metadatacache.",
             "Tarballs do npm baixados e cache de metadados do npm.",
             "已下载的 npm tarball 和 npm 元数据缓存。"),
        text("Safe cleanup when you do not mind the next install redownloading packages.",
             "Безопасная очистка, если вас не смущает повторная загрузка пакетов при следующей "
             "установке.",
             "Sichere Bereinigung, wenn es Sie nicht stört, dass die nächste Installation Pakete "
             "neu lädt.",
             "Limpieza segura si no te importa que la próxima instalación vuelva a descargar "
             "paquetes.",
             "Nettoyage sûr si cela ne vous gêne pas que la prochaine installation retélécharge "
             "les paquets.",
             "次回のインストールでパッケージが再ダウンロードされても構わなければ、安全な"
             "クリーンアップです。",
             "다음 설치 때 패키지를 다시 내려받아도 괜찮다면 안전한 정리입니다.",
             "Veilig opruimen als het u niet uitmaakt dat de volgende installatie pakketten "
             "opnieuw downloadt.",
             "Limpeza segura se você não se importa que a próxima instalação baixe os pacotes "
             "de novo.",
             "如果不介意下次安装时重新下载软件包，可以放心清理。"));
}

DevProfileExplanation pnpmCache() {
    return javaScriptPackageExplanation(
        text("pnpm store and downloaded package cache.",
             "Хранилище pnpm и кэш загруженных пакетов.",
             "pnpm-Store und Cache heruntergeladener Pakete.",
             "Almacén de pnpm y caché de paquetes descargados.",
             "Magasin pnpm et cache des paquets téléchargés.",
             "pnpm ストアとダウンロード済みパッケージのキャッシュです。",
             "pnpm 저장소와 다운로드한 패키지 캐시입니다.",
             "pnpm-store en cache van gedownloade pakketten.",
             "Store do pnpm e cache de pacotes baixados.", "pnpm 存储库和已下载的软件包缓存。"),
        text("Usually safe to remove; pnpm restores packages on demand.",
             "Обычно удалять безопасно: pnpm восстанавливает пакеты по мере надобности.",
             "In der Regel sicher zu entfernen; pnpm stellt Pakete bei Bedarf wieder her.",
             "Normalmente es seguro eliminarlo; pnpm restaura los paquetes cuando hacen falta.",
             "En général sans risque ; pnpm restaure les paquets à la demande.",
             "通常は削除しても安全です。pnpm は必要に応じてパッケージを復元します。",
             "보통 삭제해도 안전합니다. pnpm이 필요할 때 패키지를 복원합니다.",
             "Meestal veilig om te verwijderen; pnpm herstelt pakketten wanneer nodig.",
             "Geralmente é seguro remover; o pnpm restaura os pacotes conforme a necessidade.",
             "通常可以安全删除；pnpm 会按需恢复软件包。"));
}

DevProfileExplanation yarnCache() {
    return javaScriptPackageExplanation(
        text("Yarn package cache and offline tarballs.",
             "Кэш пакетов Yarn и архивы для работы офлайн.",
             "Yarn-Paket-Cache und Offline-Tarballs.",
             "Caché de paquetes de Yarn y tarballs sin conexión.",
             "Cache de paquets Yarn et archives tarball hors ligne.",
             "Yarn のパッケージキャッシュとオフライン用 tarball です。",
             "Yarn 패키지 캐시와 오프라인용 tarball입니다.",
             "Yarn-pakketcache en offline tarballs.",
             "Cache de pacotes do Yarn e tarballs offline.", "Yarn 软件包缓存和离线 tarball。"),
        text("Safe cleanup if you can accept a slower first install afterward.",
             "Безопасная очистка, если вас устроит более медленная первая установка после неё.",
             "Sichere Bereinigung, wenn eine langsamere erste Installation danach in Ordnung "
             "ist.",
             "Limpieza segura si aceptas una primera instalación más lenta después.",
             "Nettoyage sûr si une première installation plus lente ensuite vous convient.",
             "その後の最初のインストールが遅くなっても構わなければ、安全なクリーンアップです。",
             "이후 첫 설치가 느려져도 괜찮다면 안전한 정리입니다.",
             "Veilig opruimen als een tragere eerste installatie daarna geen probleem is.",
             "Limpeza segura se você aceitar uma primeira instalação mais lenta depois.",
             "如果可以接受之后首次安装变慢，可以放心清理。"));
}

DevProfileExplanation nodeCorepackCache() {
    return {
        text("Corepack-managed package manager downloads and metadata.",
             "Загрузки и метаданные менеджеров пакетов, которыми управляет Corepack.",
             "Von Corepack verwaltete Paketmanager-Downloads und Metadaten.",
             "Descargas y metadatos de gestores de paquetes administrados por Corepack.",
             "Téléchargements et métadonnées des gestionnaires de paquets gérés par Corepack.",
             "Corepack が管理するパッケージマネージャのダウンロードとメタデータです。",
             "Corepack이 관리하는 패키지 관리자 다운로드와 메타데이터입니다.",
             "Door Corepack beheerde downloads en metadata van pakketbeheerders.",
             "Downloads e metadados de gerenciadores de pacotes administrados pelo Corepack.",
             "由 Corepack 管理的包管理器下载内容和元数据。"),
        text("Corepack keeps cached tool versions for package managers such as pnpm and Yarn.",
             "Corepack хранит кэшированные версии менеджеров пакетов, например pnpm и Yarn.",
             "Corepack speichert Versionen von Paketmanagern wie pnpm und Yarn im Cache.",
             "Corepack guarda en caché versiones de gestores de paquetes como pnpm y Yarn.",
             "Corepack garde en cache les versions de gestionnaires de paquets comme pnpm et "
             "Yarn.",
             "Corepack は、pnpm や Yarn などのパッケージマネージャのバージョンをキャッシュ"
             "します。",
             "Corepack은 pnpm, Yarn 같은 패키지 관리자의 버전을 캐시해 둡니다.",
             "Corepack bewaart versies van pakketbeheerders zoals pnpm en Yarn in de cache.",
             "O Corepack mantém em cache versões de gerenciadores de pacotes como pnpm e Yarn.",
             "Corepack 会缓存 pnpm、Yarn 等包管理器的各个版本。"),
        text("These downloads accumulate over time as tool versions change across projects.",
             "Эти загрузки со временем накапливаются, потому что версии инструментов в проектах "
             "меняются.",
             "Diese Downloads sammeln sich mit der Zeit an, weil sich Tool-Versionen zwischen "
             "Projekten ändern.",
             "Estas descargas se acumulan con el tiempo porque las versiones de las herramientas "
             "cambian entre proyectos.",
             "Ces téléchargements s’accumulent avec le temps, car les versions des outils "
             "changent d’un projet à l’autre.",
             "プロジェクトごとにツールのバージョンが変わるため、これらのダウンロードは時間とともに"
             "蓄積します。",
             "프로젝트마다 도구 버전이 바뀌면서 이 다운로드가 시간이 지날수록 쌓입니다.",
             "Deze downloads stapelen zich op naarmate toolversies per project veranderen.",
             "Esses downloads se acumulam com o tempo, conforme as versões das ferramentas mudam "
             "entre projetos.",
             "随着各项目的工具版本变化，这些下载会逐渐累积。"),
        text("The next package-manager command may need to fetch the requested toolchain "
             "again.",
             "Следующей команде менеджера пакетов может понадобиться снова скачать нужный "
             "набор инструментов.",
             "Der nächste Paketmanager-Befehl muss die angeforderte Toolchain eventuell erneut "
             "laden.",
             "El próximo comando del gestor de paquetes puede tener que descargar de nuevo la "
             "herramienta solicitada.",
             "La prochaine commande du gestionnaire de paquets devra peut-être récupérer à "
             "nouveau la chaîne d’outils demandée.",
             "次のパッケージマネージャのコマンドで、要求されたツールチェーンを再取得する必要が"
             "あるかもしれません。",
             "다음 패키지 관리자 명령에서 요청한 도구 체인을 다시 가져와야 할 수 있습니다.",
             "Het volgende pakketbeheerderscommando moet de gevraagde toolchain mogelijk opnieuw "
             "ophalen.",
             "O próximo comando do gerenciador de pacotes pode precisar baixar de novo a "
             "ferramenta solicitada.",
             "下一次包管理器命令可能需要重新获取所需的工具链。"),
        text("Yes. Automatically when Corepack activates the required version again.",
             "Да. Автоматически, когда Corepack снова активирует нужную версию.",
             "Ja. Automatisch, sobald Corepack die benötigte Version wieder aktiviert.",
             "Sí. Automáticamente cuando Corepack vuelva a activar la versión necesaria.",
             "Oui. Automatiquement quand Corepack réactive la version requise.",
             "はい。Corepack が必要なバージョンを再び有効にすると自動的に作成されます。",
             "예. Corepack이 필요한 버전을 다시 활성화할 때 자동으로 생성됩니다.",
             "Ja. Automatisch zodra Corepack de benodigde versie weer activeert.",
             "Sim. Automaticamente quando o Corepack ativar de novo a versão necessária.",
             "会。Corepack 再次激活所需版本时会自动重新生成。"),
        text("Low-risk cleanup when disk space matters more than the first startup cost.",
             "Очистка с низким риском, когда место на диске важнее более медленного первого "
             "запуска.",
             "Bereinigung mit geringem Risiko, wenn Speicherplatz wichtiger ist als ein "
             "langsamerer erster Start.",
             "Limpieza de bajo riesgo cuando el espacio en disco importa más que el coste del "
             "primer arranque.",
             "Nettoyage à faible risque quand l’espace disque compte plus que le coût du premier "
             "démarrage.",
             "最初の起動にかかる手間よりディスク容量が大切なら、低リスクのクリーンアップです。",
             "첫 실행 비용보다 디스크 공간이 더 중요할 때 위험도가 낮은 정리입니다.",
             "Opruimen met weinig risico als schijfruimte belangrijker is dan de kosten van de "
             "eerste start.",
             "Limpeza de baixo risco quando o espaço em disco importa mais que o custo da "
             "primeira execução.",
             "当磁盘空间比首次启动开销更重要时，这是低风险清理。"),
    };
}

DevProfileExplanation nodeGypCache() {
    return {
        text("Downloaded Node headers and native addon build cache.",
             "Загруженные заголовки Node и кэш сборки нативных модулей.",
             "Heruntergeladene Node-Header und Build-Cache für native Add-ons.",
             "Cabeceras de Node descargadas y caché de compilación de complementos nativos.",
             "En-têtes Node téléchargés et cache de compilation des modules natifs.",
             "ダウンロード済みの Node ヘッダーとネイティブアドオンのビルドキャッシュです。",
             "다운로드한 Node 헤더와 네이티브 애드온 빌드 캐시입니다.",
             "Gedownloade Node-headers en buildcache van native add-ons.",
             "Cabeçalhos do Node baixados e cache de build de addons nativos.",
             "已下载的 Node 头文件和原生插件构建缓存。"),
        text("node-gyp stores Node headers and intermediate files needed to compile native npm "
             "modules.",
             "node-gyp хранит заголовки Node и промежуточные файлы, нужные для компиляции "
             "нативных модулей npm.",
             "node-gyp speichert Node-Header und Zwischendateien, die zum Kompilieren nativer "
             "npm-Module nötig sind.",
             "node-gyp guarda las cabeceras de Node y los archivos intermedios necesarios para "
             "compilar módulos nativos de npm.",
             "node-gyp conserve les en-têtes Node et les fichiers intermédiaires nécessaires pour "
             "compiler les modules npm natifs.",
             "node-gyp は、ネイティブ npm モジュールのコンパイルに必要な Node ヘッダーと中間"
             "ファイルを保存します。",
             "node-gyp는 네이티브 npm 모듈을 컴파일하는 데 필요한 Node 헤더와 중간 파일을 "
             "저장합니다.",
             "node-gyp bewaart Node-headers en tussenbestanden die nodig zijn om native "
             "npm-modules te compileren.",
             "O node-gyp guarda cabeçalhos do Node e arquivos intermediários necessários para "
             "compilar módulos nativos do npm.",
             "node-gyp 保存编译原生 npm 模块所需的 Node 头文件和中间文件。"),
        text("These caches accumulate for every Node version and project toolchain you "
             "touched.",
             "Эти кэши накапливаются для каждой версии Node и каждого набора инструментов, с "
             "которыми вы работали.",
             "Diese Caches sammeln sich für jede Node-Version und jede Projekt-Toolchain an, die "
             "Sie genutzt haben.",
             "Estas cachés se acumulan por cada versión de Node y cadena de herramientas de "
             "proyecto que has usado.",
             "Ces caches s’accumulent pour chaque version de Node et chaque chaîne d’outils de "
             "projet utilisée.",
             "これらのキャッシュは、使ったことのある Node バージョンやプロジェクトのツール"
             "チェーンごとに蓄積します。",
             "이 캐시는 사용했던 Node 버전과 프로젝트 도구 체인마다 쌓입니다.",
             "Deze caches stapelen zich op voor elke Node-versie en projecttoolchain die u hebt "
             "gebruikt.",
             "Esses caches se acumulam para cada versão do Node e cadeia de ferramentas de "
             "projeto que você usou.",
             "你用过的每个 Node 版本和项目工具链都会累积这些缓存。"),
        text("The next native dependency install may rebuild addons and redownload headers.",
             "При следующей установке нативной зависимости модули могут пересобираться, а "
             "заголовки — скачиваться заново.",
             "Die nächste Installation einer nativen Abhängigkeit baut Add-ons eventuell neu und "
             "lädt Header erneut.",
             "La próxima instalación de una dependencia nativa puede recompilar complementos y "
             "volver a descargar cabeceras.",
             "La prochaine installation d’une dépendance native peut recompiler les modules et "
             "retélécharger les en-têtes.",
             "次にネイティブ依存関係をインストールするとき、アドオンの再ビルドとヘッダーの再"
             "ダウンロードが行われることがあります。",
             "다음에 네이티브 의존성을 설치할 때 애드온을 다시 빌드하고 헤더를 다시 내려받을 수 "
             "있습니다.",
             "De volgende installatie van een native afhankelijkheid kan add-ons opnieuw bouwen "
             "en headers opnieuw downloaden.",
             "A próxima instalação de uma dependência nativa pode recompilar addons e baixar os "
             "cabeçalhos de novo.",
             "下次安装原生依赖时可能会重新构建插件并重新下载头文件。"),
        text("Yes. When native dependencies build again.",
             "Да. Когда нативные зависимости снова будут собираться.",
             "Ja. Wenn native Abhängigkeiten wieder gebaut werden.",
             "Sí. Cuando las dependencias nativas se vuelvan a compilar.",
             "Oui. Quand les dépendances natives seront recompilées.",
             "はい。ネイティブ依存関係が再びビルドされるときに作成されます。",
             "예. 네이티브 의존성을 다시 빌드할 때 생성됩니다.",
             "Ja. Wanneer native afhankelijkheden opnieuw worden gebouwd.",
             "Sim. Quando as dependências nativas forem compiladas de novo.",
             "会。原生依赖再次构建时会重新生成。"),
        text("Usually safe if you are not trying to preserve the fastest possible reinstall.",
             "Обычно безопасно, если вам не нужна максимально быстрая переустановка.",
             "Meist unbedenklich, wenn Sie nicht die schnellstmögliche Neuinstallation "
             "brauchen.",
             "Normalmente es seguro si no buscas conservar la reinstalación más rápida posible.",
             "Généralement sûr si vous ne cherchez pas à garder la réinstallation la plus rapide "
             "possible.",
             "最速の再インストールを保つ必要がなければ、通常は安全です。",
             "가장 빠른 재설치를 유지하려는 것이 아니라면 보통 안전합니다.",
             "Meestal veilig als u niet per se de snelst mogelijke herinstallatie wilt "
             "behouden.",
             "Geralmente é seguro se você não precisa da reinstalação mais rápida possível.",
             "如果不追求尽可能快的重新安装，通常可以放心清理。"),
    };
}

DevProfileExplanation pythonPipCache() {
    return {
        text("Downloaded Python wheels, source packages and pip cache.",
             "Загруженные wheel-пакеты Python, исходные пакеты и кэш pip.",
             "Heruntergeladene Python-Wheels, Quellpakete und pip-Cache.",
             "Wheels de Python descargados, paquetes de código fuente y caché de pip.",
             "Wheels Python téléchargés, paquets sources et cache pip.",
             "ダウンロード済みの Python wheel、ソースパッケージ、pip キャッシュです。",
             "다운로드한 Python wheel, 소스 패키지 및 pip 캐시입니다.",
             "Gedownloade Python-wheels, bronpakketten en pip-cache.",
             "Wheels do Python baixados, pacotes de código-fonte e cache do pip.",
             "已下载的 Python wheel、源码包和 pip 缓存。"),
        text("pip keeps downloaded packages and wheel builds so repeated installs are faster.",
             "pip хранит загруженные пакеты и собранные wheel, чтобы повторные установки шли "
             "быстрее.",
             "pip behält heruntergeladene Pakete und gebaute Wheels, damit wiederholte "
             "Installationen schneller gehen.",
             "pip conserva los paquetes descargados y los wheels compilados para que las "
             "instalaciones repetidas sean más rápidas.",
             "pip garde les paquets téléchargés et les wheels compilés pour accélérer les "
             "installations répétées.",
             "pip は、繰り返しのインストールを速くするために、ダウンロードしたパッケージと"
             "ビルド済み wheel を保持します。",
             "pip은 반복 설치를 빠르게 하려고 다운로드한 패키지와 빌드한 wheel을 보관합니다.",
             "pip bewaart gedownloade pakketten en gebouwde wheels zodat herhaalde installaties "
             "sneller gaan.",
             "O pip mantém pacotes baixados e wheels compilados para que instalações repetidas "
             "sejam mais rápidas.",
             "pip 会保留已下载的包和已构建的 wheel，让重复安装更快。"),
        text("Package caches can grow quickly across many virtual environments and projects.",
             "Кэши пакетов быстро растут при большом числе виртуальных окружений и проектов.",
             "Paket-Caches wachsen über viele virtuelle Umgebungen und Projekte hinweg schnell.",
             "Las cachés de paquetes crecen rápido con muchos entornos virtuales y proyectos.",
             "Les caches de paquets grossissent vite avec de nombreux environnements virtuels "
             "et projets.",
             "多くの仮想環境やプロジェクトを使うと、パッケージキャッシュは急速に増えます。",
             "가상 환경과 프로젝트가 많으면 패키지 캐시가 빠르게 커집니다.",
             "Pakketcaches groeien snel bij veel virtuele omgevingen en projecten.",
             "Os caches de pacotes crescem rápido com muitos ambientes virtuais e projetos.",
             "在众多虚拟环境和项目之间，包缓存会迅速增长。"),
        text("The next install may download packages again and rebuild wheels.",
             "При следующей установке пакеты могут скачиваться заново, а wheel — "
             "пересобираться.",
             "Die nächste Installation lädt Pakete eventuell neu und baut Wheels erneut.",
             "La próxima instalación puede volver a descargar paquetes y recompilar wheels.",
             "La prochaine installation peut retélécharger les paquets et recompiler les "
             "wheels.",
             "次回のインストールで、パッケージの再ダウンロードと wheel の再ビルドが行われる"
             "ことがあります。",
             "다음 설치 때 패키지를 다시 내려받고 wheel을 다시 빌드할 수 있습니다.",
             "De volgende installatie kan pakketten opnieuw downloaden en wheels opnieuw "
             "bouwen.",
             "A próxima instalação pode baixar os pacotes de novo e recompilar wheels.",
             "下次安装时可能会重新下载包并重新构建 wheel。"),
        text("Yes. Automatically during future pip installs.",
             "Да. Автоматически при следующих установках через pip.",
             "Ja. Automatisch bei künftigen pip-Installationen.",
             "Sí. Automáticamente en futuras instalaciones con pip.",
             "Oui. Automatiquement lors des prochaines installations pip.",
             "はい。今後の pip インストールで自動的に作成されます。",
             "예. 이후 pip 설치 중에 자동으로 생성됩니다.",
             "Ja. Automatisch bij toekomstige pip-installaties.",
             "Sim. Automaticamente nas próximas instalações com pip.",
             "会。会在之后的 pip 安装中自动重新生成。"),
        text("Low-risk cleanup for large multi-project Python machines.",
             "Очистка с низким риском для машин с множеством Python-проектов.",
             "Bereinigung mit geringem Risiko für Rechner mit vielen Python-Projekten.",
             "Limpieza de bajo riesgo para equipos con muchos proyectos de Python.",
             "Nettoyage à faible risque pour les machines avec de nombreux projets Python.",
             "多数の Python プロジェクトを抱えるマシンに向いた低リスクのクリーンアップです。",
             "Python 프로젝트가 많은 컴퓨터에 알맞은 위험도가 낮은 정리입니다.",
             "Opruimen met weinig risico voor machines met veel Python-projecten.",
             "Limpeza de baixo risco para máquinas com muitos projetos Python.",
             "适合拥有大量 Python 项目的机器的低风险清理。"),
    };
}

DevProfileExplanation pythonPytestCache() {
    return {
        text("pytest run cache, failure state and test metadata.",
             "Кэш запусков pytest, сведения о сбоях и метаданные тестов.",
             "pytest-Lauf-Cache, Fehlerstatus und Testmetadaten.",
             "Caché de ejecuciones de pytest, estado de fallos y metadatos de pruebas.",
             "Cache d’exécution pytest, état des échecs et métadonnées de tests.",
             "pytest の実行キャッシュ、失敗状態、テストのメタデータです。",
             "pytest 실행 캐시, 실패 상태 및 테스트 메타데이터입니다.",
             "pytest-runcache, foutstatus en testmetadata.",
             "Cache de execuções do pytest, estado de falhas e metadados de testes.",
             "pytest 运行缓存、失败状态和测试元数据。"),
        text("pytest writes cache data that helps with faster reruns and last-failed "
             "workflows.",
             "pytest записывает кэш, который ускоряет повторные запуски и перезапуск упавших "
             "тестов.",
             "pytest schreibt Cache-Daten, die Wiederholungsläufe und last-failed-Abläufe "
             "beschleunigen.",
             "pytest escribe datos de caché que agilizan las repeticiones y el flujo de "
             "last-failed.",
             "pytest écrit des données de cache qui accélèrent les relances et le mode "
             "last-failed.",
             "pytest は、再実行や last-failed の流れを速くするキャッシュデータを書き込みます。",
             "pytest는 재실행과 last-failed 작업을 빠르게 하는 캐시 데이터를 기록합니다.",
             "pytest schrijft cachegegevens die herhaalde runs en last-failed-werkwijzen "
             "versnellen.",
             "O pytest grava dados de cache que agilizam novas execuções e o fluxo last-failed.",
             "pytest 会写入缓存数据，以加快重新运行和 last-failed 工作流。"),
        text("These caches are disposable and often remain long after a project changes.",
             "Эти кэши одноразовые и часто остаются надолго после изменений в проекте.",
             "Diese Caches sind entbehrlich und bleiben oft lange nach Projektänderungen "
             "liegen.",
             "Estas cachés son desechables y suelen quedarse mucho después de que el proyecto "
             "cambie.",
             "Ces caches sont jetables et restent souvent longtemps après l’évolution d’un "
             "projet.",
             "これらのキャッシュは使い捨てで、プロジェクトが変わった後も長く残りがちです。",
             "이 캐시는 버려도 되는 것이며 프로젝트가 바뀐 뒤에도 오래 남는 경우가 많습니다.",
             "Deze caches zijn wegwerpbaar en blijven vaak lang staan nadat een project "
             "verandert.",
             "Esses caches são descartáveis e muitas vezes ficam muito tempo depois que o "
             "projeto muda.",
             "这些缓存可随时丢弃，却常在项目变更后长期残留。"),
        text("You lose cached test state, but not your project source.",
             "Теряется кэшированное состояние тестов, но не исходный код проекта.",
             "Sie verlieren den zwischengespeicherten Teststatus, nicht aber Ihren Quellcode.",
             "Pierdes el estado de pruebas en caché, pero no el código fuente del proyecto.",
             "Vous perdez l’état des tests en cache, mais pas le code source du projet.",
             "キャッシュされたテスト状態は失われますが、プロジェクトのソースは失われません。",
             "캐시된 테스트 상태는 사라지지만 프로젝트 소스는 그대로입니다.",
             "U verliest de gecachete teststatus, maar niet de broncode van uw project.",
             "Você perde o estado de testes em cache, mas não o código-fonte do projeto.",
             "会丢失缓存的测试状态，但不会丢失项目源码。"),
        text("Yes. On the next pytest run.", "Да. При следующем запуске pytest.",
             "Ja. Beim nächsten pytest-Lauf.", "Sí. En la próxima ejecución de pytest.",
             "Oui. Au prochain lancement de pytest.", "はい。次回の pytest 実行時に作成されます。",
             "예. 다음 pytest 실행 때 생성됩니다.", "Ja. Bij de volgende pytest-run.",
             "Sim. Na próxima execução do pytest.", "会。下次运行 pytest 时会重新生成。"),
        text("Safe cleanup when you only care about freeing space.",
             "Безопасная очистка, если вам важно только освободить место.",
             "Sichere Bereinigung, wenn es Ihnen nur um freien Speicher geht.",
             "Limpieza segura si solo te interesa liberar espacio.",
             "Nettoyage sûr si seul l’espace libéré vous importe.",
             "空き容量を増やすことだけが目的なら、安全なクリーンアップです。",
             "공간 확보만 중요하다면 안전한 정리입니다.",
             "Veilig opruimen als het u alleen om vrije ruimte gaat.",
             "Limpeza segura se você só quer liberar espaço.", "如果只想释放空间，可以放心清理。"),
    };
}

DevProfileExplanation composerCache() {
    return {
        text("Composer package downloads and dependency metadata cache.",
             "Загрузки пакетов Composer и кэш метаданных зависимостей.",
             "Composer-Paket-Downloads und Cache für Abhängigkeitsmetadaten.",
             "Descargas de paquetes de Composer y caché de metadatos de dependencias.",
             "Téléchargements de paquets Composer et cache de métadonnées des dépendances.",
             "Composer のパッケージのダウンロードと依存関係メタデータのキャッシュです。",
             "Composer 패키지 다운로드와 의존성 메타데이터 캐시입니다.",
             "Composer-pakketdownloads en cache van afhankelijkheidsmetadata.",
             "Downloads de pacotes do Composer e cache de metadados de dependências.",
             "Composer 包下载内容和依赖元数据缓存。"),
        text("Composer stores downloaded PHP packages and repository metadata to speed up "
             "installs.",
             "Composer хранит загруженные пакеты PHP и метаданные репозиториев, чтобы ускорить "
             "установку.",
             "Composer speichert heruntergeladene PHP-Pakete und Repository-Metadaten, um "
             "Installationen zu beschleunigen.",
             "Composer guarda los paquetes PHP descargados y los metadatos de repositorios para "
             "acelerar las instalaciones.",
             "Composer conserve les paquets PHP téléchargés et les métadonnées des dépôts pour "
             "accélérer les installations.",
             "Composer は、インストールを速くするためにダウンロードした PHP パッケージと"
             "リポジトリのメタデータを保存します。",
             "Composer는 설치를 빠르게 하려고 다운로드한 PHP 패키지와 저장소 메타데이터를 "
             "저장합니다.",
             "Composer bewaart gedownloade PHP-pakketten en repositorymetadata om installaties "
             "te versnellen.",
             "O Composer guarda pacotes PHP baixados e metadados de repositórios para acelerar "
             "as instalações.",
             "Composer 会保存已下载的 PHP 包和仓库元数据，以加快安装。"),
        text("The cache grows across many dependency versions and mirrors.",
             "Кэш растёт из-за множества версий зависимостей и зеркал.",
             "Der Cache wächst mit vielen Abhängigkeitsversionen und Spiegeln.",
             "La caché crece con muchas versiones de dependencias y réplicas.",
             "Le cache grossit avec de nombreuses versions de dépendances et de miroirs.",
             "多数の依存関係のバージョンやミラーによってキャッシュが増えます。",
             "여러 의존성 버전과 미러 때문에 캐시가 커집니다.",
             "De cache groeit door veel afhankelijkheidsversies en mirrors.",
             "O cache cresce com muitas versões de dependências e espelhos.",
             "缓存会随着众多依赖版本和镜像而增长。"),
        text("The next composer install/update may fetch packages again.",
             "Следующие composer install/update могут снова скачать пакеты.",
             "Das nächste composer install/update lädt Pakete eventuell erneut.",
             "El próximo composer install/update puede volver a descargar paquetes.",
             "Le prochain composer install/update peut récupérer à nouveau les paquets.",
             "次回の composer install/update でパッケージを再取得することがあります。",
             "다음 composer install/update 때 패키지를 다시 가져올 수 있습니다.",
             "De volgende composer install/update kan pakketten opnieuw ophalen.",
             "O próximo composer install/update pode baixar os pacotes de novo.",
             "下次执行 composer install/update 时可能会重新获取包。"),
        englishAndRussian("Yes. During future Composer operations.",
                          "Да. При следующих операциях Composer."),
        englishAndRussian("Safe if you accept slower first dependency resolution after "
                          "cleanup.",
                          "Безопасно, если вас устроит более медленное первое разрешение "
                          "зависимостей после очистки."),
    };
}

DevProfileExplanation goBuildCache() {
    return {
        text("Compiled Go build artifacts reused between builds.",
             "Скомпилированные результаты сборки Go, повторно используемые между сборками.",
             "Kompilierte Go-Build-Artefakte, die zwischen Builds wiederverwendet werden.",
             "Artefactos de compilación de Go reutilizados entre compilaciones.",
             "Artefacts de build Go compilés et réutilisés d’un build à l’autre.",
             "ビルド間で再利用される Go のコンパイル済み成果物です。",
             "빌드 사이에 재사용되는 Go 컴파일 결과물입니다.",
             "Gecompileerde Go-buildartefacten die tussen builds worden hergebruikt.",
             "Artefatos de build do Go compilados e reaproveitados entre builds.",
             "在多次构建之间复用的 Go 编译产物。"),
        text("Go stores compiled package results so repeated builds can skip unchanged work.",
             "Go хранит результаты компиляции пакетов, чтобы повторные сборки пропускали "
             "неизменившуюся работу.",
             "Go speichert kompilierte Paketergebnisse, damit wiederholte Builds unveränderte "
             "Arbeit überspringen.",
             "Go guarda los resultados compilados de los paquetes para que las compilaciones "
             "repetidas omitan el trabajo sin cambios.",
             "Go conserve les paquets compilés pour que les builds répétés sautent le travail "
             "inchangé.",
             "Go は、繰り返しのビルドで変更のない作業を省けるよう、コンパイル済みパッケージの"
             "結果を保存します。",
             "Go는 반복 빌드에서 바뀌지 않은 작업을 건너뛸 수 있도록 컴파일된 패키지 결과를 "
             "저장합니다.",
             "Go bewaart gecompileerde pakketresultaten zodat herhaalde builds ongewijzigd werk "
             "overslaan.",
             "O Go guarda resultados compilados de pacotes para que builds repetidos pulem o "
             "trabalho que não mudou.",
             "Go 会保存已编译的包结果，让重复构建跳过未变化的部分。"),
        text("The cache keeps growing as you compile more modules and platforms.",
             "Кэш продолжает расти по мере компиляции новых модулей и платформ.",
             "Der Cache wächst weiter, je mehr Module und Plattformen Sie kompilieren.",
             "La caché sigue creciendo a medida que compilas más módulos y plataformas.",
             "Le cache continue de grossir à mesure que vous compilez plus de modules et de "
             "plateformes.",
             "コンパイルするモジュールやプラットフォームが増えるほど、キャッシュは増え続けます。",
             "더 많은 모듈과 플랫폼을 컴파일할수록 캐시가 계속 커집니다.",
             "De cache blijft groeien naarmate u meer modules en platforms compileert.",
             "O cache continua crescendo conforme você compila mais módulos e plataformas.",
             "随着编译的模块和平台增多，缓存会持续增长。"),
        text("The next build may take longer because packages compile again.",
             "Следующая сборка может занять больше времени, потому что пакеты компилируются "
             "заново.",
             "Der nächste Build kann länger dauern, weil Pakete neu kompiliert werden.",
             "La próxima compilación puede tardar más porque los paquetes se compilan de nuevo.",
             "Le prochain build peut prendre plus de temps, car les paquets sont recompilés.",
             "パッケージが再コンパイルされるため、次回のビルドに時間がかかることがあります。",
             "패키지를 다시 컴파일하므로 다음 빌드가 더 오래 걸릴 수 있습니다.",
             "De volgende build kan langer duren omdat pakketten opnieuw worden gecompileerd.",
             "O próximo build pode demorar mais porque os pacotes são compilados de novo.",
             "由于需要重新编译包，下一次构建可能耗时更长。"),
        text("Yes. Automatically during future Go builds.",
             "Да. Автоматически при следующих сборках Go.",
             "Ja. Automatisch bei künftigen Go-Builds.",
             "Sí. Automáticamente en futuras compilaciones de Go.",
             "Oui. Automatiquement lors des prochains builds Go.",
             "はい。今後の Go のビルドで自動的に作成されます。",
             "예. 이후 Go 빌드 중에 자동으로 생성됩니다.",
             "Ja. Automatisch bij toekomstige Go-builds.",
             "Sim. Automaticamente nos próximos builds do Go.",
             "会。会在之后的 Go 构建中自动重新生成。"),
        text("Low-risk cleanup for reclaiming space on busy developer machines.",
             "Очистка с низким риском, чтобы освободить место на загруженных машинах "
             "разработчика.",
             "Bereinigung mit geringem Risiko, um auf viel genutzten Entwicklerrechnern Platz "
             "zu gewinnen.",
             "Limpieza de bajo riesgo para recuperar espacio en equipos de desarrollo muy "
             "usados.",
             "Nettoyage à faible risque pour récupérer de l’espace sur des machines de "
             "développement très sollicitées.",
             "よく使われる開発マシンで容量を取り戻すための低リスクなクリーンアップです。",
             "바쁜 개발용 컴퓨터에서 공간을 되찾기 위한 위험도가 낮은 정리입니다.",
             "Opruimen met weinig risico om ruimte terug te winnen op drukke "
             "ontwikkelmachines.",
             "Limpeza de baixo risco para recuperar espaço em máquinas de desenvolvimento muito "
             "usadas.",
             "在繁忙的开发机器上回收空间的低风险清理。"),
    };
}

DevProfileExplanation goModuleDownloadCache() {
    return {
        text("Downloaded Go modules and proxy metadata cache.",
             "Загруженные модули Go и кэш метаданных прокси.",
             "Heruntergeladene Go-Module und Proxy-Metadaten-Cache.",
             "Módulos de Go descargados y caché de metadatos del proxy.",
             "Modules Go téléchargés et cache de métadonnées du proxy.",
             "ダウンロード済みの Go モジュールとプロキシのメタデータキャッシュです。",
             "다운로드한 Go 모듈과 프록시 메타데이터 캐시입니다.",
             "Gedownloade Go-modules en proxy-metadatacache.",
             "Módulos Go baixados e cache de metadados do proxy.",
             "已下载的 Go 模块和代理元数据缓存。"),
        text("Go keeps a local cache of downloaded modules so dependency resolution is faster.",
             "Go хранит локальный кэш загруженных модулей, чтобы быстрее разрешать "
             "зависимости.",
             "Go führt einen lokalen Cache heruntergeladener Module, damit Abhängigkeiten "
             "schneller aufgelöst werden.",
             "Go mantiene una caché local de módulos descargados para resolver dependencias más "
             "rápido.",
             "Go garde un cache local des modules téléchargés pour résoudre plus vite les "
             "dépendances.",
             "Go は、依存関係の解決を速くするためにダウンロードしたモジュールをローカルに"
             "キャッシュします。",
             "Go는 의존성 해석을 빠르게 하려고 다운로드한 모듈을 로컬에 캐시합니다.",
             "Go houdt een lokale cache van gedownloade modules bij zodat afhankelijkheden "
             "sneller worden opgelost.",
             "O Go mantém um cache local dos módulos baixados para resolver dependências mais "
             "rápido.",
             "Go 会在本地缓存已下载的模块，以加快依赖解析。"),
        text("Large dependency graphs quickly turn this cache into a multi-gigabyte store.",
             "Большие графы зависимостей быстро превращают этот кэш в хранилище на много "
             "гигабайт.",
             "Große Abhängigkeitsgraphen machen diesen Cache schnell zu einem Speicher von "
             "mehreren Gigabyte.",
             "Los grafos de dependencias grandes convierten pronto esta caché en un almacén de "
             "varios gigabytes.",
             "Les grands graphes de dépendances transforment vite ce cache en un stock de "
             "plusieurs gigaoctets.",
             "大きな依存関係グラフがあると、このキャッシュはすぐに数ギガバイト規模になります。",
             "의존성 그래프가 크면 이 캐시는 금세 수 기가바이트 규모가 됩니다.",
             "Grote afhankelijkheidsgrafen maken van deze cache snel een opslag van meerdere "
             "gigabytes.",
             "Grafos de dependências grandes transformam este cache rapidamente num depósito de "
             "vários gigabytes.",
             "庞大的依赖图会让这个缓存很快膨胀到数 GB。"),
        text("Dependencies may need to download again during the next build or test run.",
             "При следующей сборке или запуске тестов зависимости, возможно, придётся скачать "
             "снова.",
             "Abhängigkeiten müssen beim nächsten Build oder Testlauf eventuell erneut geladen "
             "werden.",
             "Puede que las dependencias tengan que descargarse de nuevo en la próxima "
             "compilación o ejecución de pruebas.",
             "Les dépendances devront peut-être être retéléchargées au prochain build ou "
             "lancement des tests.",
             "次回のビルドやテスト実行で、依存関係の再ダウンロードが必要になることがあります。",
             "다음 빌드나 테스트 실행 때 의존성을 다시 내려받아야 할 수 있습니다.",
             "Afhankelijkheden moeten bij de volgende build of testrun mogelijk opnieuw worden "
             "gedownload.",
             "As dependências podem precisar ser baixadas de novo no próximo build ou execução "
             "de testes.",
             "下次构建或运行测试时可能需要重新下载依赖。"),
        text("Yes. As soon as Go needs those modules again.",
             "Да. Как только Go снова понадобятся эти модули.",
             "Ja. Sobald Go diese Module wieder braucht.",
             "Sí. En cuanto Go vuelva a necesitar esos módulos.",
             "Oui. Dès que Go a de nouveau besoin de ces modules.",
             "はい。Go がそれらのモジュールを再び必要とした時点で作成されます。",
             "예. Go가 해당 모듈을 다시 필요로 하면 곧바로 생성됩니다.",
             "Ja. Zodra Go die modules weer nodig heeft.",
             "Sim. Assim que o Go precisar desses módulos de novo.",
             "会。一旦 Go 再次需要这些模块就会重新生成。"),
        text("Safe cleanup unless you specifically need offline module reuse.",
             "Безопасная очистка, если вам не нужно повторно использовать модули офлайн.",
             "Sichere Bereinigung, sofern Sie Module nicht gezielt offline wiederverwenden "
             "müssen.",
             "Limpieza segura salvo que necesites reutilizar módulos sin conexión.",
             "Nettoyage sûr, sauf si vous devez réutiliser les modules hors ligne.",
             "オフラインでモジュールを再利用する必要が特になければ、安全なクリーンアップです。",
             "오프라인에서 모듈을 재사용해야 하는 경우가 아니라면 안전한 정리입니다.",
             "Veilig opruimen, tenzij u modules specifiek offline wilt hergebruiken.",
             "Limpeza segura, a menos que você precise reutilizar módulos offline.",
             "除非确实需要离线复用模块，否则可以放心清理。"),
    };
}

DevProfileExplanation gradleCaches() {
    return {
        text("Gradle dependency, transform and build cache data.",
             "Данные Gradle: зависимости, преобразования и кэш сборки.",
             "Gradle-Daten zu Abhängigkeiten, Transformationen und Build-Cache.",
             "Datos de Gradle de dependencias, transformaciones y caché de compilación.",
             "Données Gradle de dépendances, de transformations et de cache de build.",
             "Gradle の依存関係、変換、ビルドキャッシュのデータです。",
             "Gradle의 의존성, 변환 및 빌드 캐시 데이터입니다.",
             "Gradle-gegevens voor afhankelijkheden, transformaties en buildcache.",
             "Dados do Gradle de dependências, transformações e cache de build.",
             "Gradle 的依赖、转换和构建缓存数据。"),
        text("Gradle keeps downloaded dependencies and processed build outputs between runs.",
             "Gradle сохраняет загруженные зависимости и обработанные результаты сборки между "
             "запусками.",
             "Gradle behält heruntergeladene Abhängigkeiten und verarbeitete Build-Ausgaben "
             "zwischen den Läufen.",
             "Gradle conserva las dependencias descargadas y los resultados procesados entre "
             "ejecuciones.",
             "Gradle garde les dépendances téléchargées et les sorties de build traitées d’une "
             "exécution à l’autre.",
             "Gradle は、ダウンロードした依存関係と処理済みのビルド出力を実行間で保持します。",
             "Gradle은 다운로드한 의존성과 처리된 빌드 출력을 실행 간에 보관합니다.",
             "Gradle bewaart gedownloade afhankelijkheden en verwerkte builduitvoer tussen "
             "runs.",
             "O Gradle mantém dependências baixadas e saídas de build processadas entre "
             "execuções.",
             "Gradle 会在多次运行之间保留已下载的依赖和处理过的构建输出。"),
        text("Android and JVM projects can expand this cache very quickly across branches and "
             "toolchains.",
             "Проекты Android и JVM могут очень быстро раздувать этот кэш при смене веток и "
             "инструментов.",
             "Android- und JVM-Projekte lassen diesen Cache über Branches und Toolchains hinweg "
             "sehr schnell wachsen.",
             "Los proyectos Android y JVM pueden hacer crecer esta caché muy rápido entre ramas "
             "y herramientas.",
             "Les projets Android et JVM peuvent faire gonfler ce cache très vite au fil des "
             "branches et des chaînes d’outils.",
             "Android や JVM のプロジェクトでは、ブランチやツールチェーンによってこの"
             "キャッシュが非常に速く膨らみます。",
             "Android와 JVM 프로젝트는 브랜치와 도구 체인에 따라 이 캐시를 매우 빠르게 "
             "키웁니다.",
             "Android- en JVM-projecten laten deze cache over branches en toolchains heen zeer "
             "snel groeien.",
             "Projetos Android e JVM podem inflar este cache muito rápido entre branches e "
             "ferramentas.",
             "Android 和 JVM 项目会在不同分支和工具链间让这个缓存迅速膨胀。"),
        text("The next build may redownload dependencies and rerun expensive transforms.",
             "Следующая сборка может заново скачать зависимости и повторить дорогие "
             "преобразования.",
             "Der nächste Build lädt Abhängigkeiten eventuell neu und wiederholt aufwendige "
             "Transformationen.",
             "La próxima compilación puede volver a descargar dependencias y repetir "
             "transformaciones costosas.",
             "Le prochain build peut retélécharger les dépendances et relancer des "
             "transformations coûteuses.",
             "次回のビルドで、依存関係の再ダウンロードや重い変換処理の再実行が起こることが"
             "あります。",
             "다음 빌드 때 의존성을 다시 내려받고 비용이 큰 변환을 다시 실행할 수 있습니다.",
             "De volgende build kan afhankelijkheden opnieuw downloaden en dure transformaties "
             "opnieuw uitvoeren.",
             "O próximo build pode baixar as dependências de novo e refazer transformações "
             "custosas.",
             "下次构建可能会重新下载依赖并重新执行耗时的转换。"),
        text("Yes. During future Gradle builds and syncs.",
             "Да. При следующих сборках и синхронизациях Gradle.",
             "Ja. Bei künftigen Gradle-Builds und -Synchronisierungen.",
             "Sí. En futuras compilaciones y sincronizaciones de Gradle.",
             "Oui. Lors des prochains builds et synchronisations Gradle.",
             "はい。今後の Gradle のビルドや同期で作成されます。",
             "예. 이후 Gradle 빌드와 동기화 중에 생성됩니다.",
             "Ja. Bij toekomstige Gradle-builds en -synchronisaties.",
             "Sim. Nos próximos builds e sincronizações do Gradle.",
             "会。会在之后的 Gradle 构建和同步中重新生成。"),
        text("Safe cleanup if disk pressure matters more than the next build speed.",
             "Безопасная очистка, если нехватка места важнее скорости следующей сборки.",
             "Sichere Bereinigung, wenn knapper Speicher wichtiger ist als die Geschwindigkeit "
             "des nächsten Builds.",
             "Limpieza segura si la falta de espacio importa más que la velocidad de la próxima "
             "compilación.",
             "Nettoyage sûr si le manque de place compte plus que la vitesse du prochain build.",
             "次回のビルド速度よりディスクの空きが重要なら、安全なクリーンアップです。",
             "다음 빌드 속도보다 디스크 공간 부족이 더 문제라면 안전한 정리입니다.",
             "Veilig opruimen als ruimtegebrek zwaarder weegt dan de snelheid van de volgende "
             "build.",
             "Limpeza segura se a falta de espaço importa mais que a velocidade do próximo "
             "build.",
             "如果磁盘空间比下次构建速度更重要，可以放心清理。"),
    };
}

DevProfileExplanation androidSdkCache() {
    return {
        text("Android SDK download cache for packages and updates.",
             "Кэш загрузок Android SDK для пакетов и обновлений.",
             "Android-SDK-Download-Cache für Pakete und Updates.",
             "Caché de descargas del Android SDK para paquetes y actualizaciones.",
             "Cache de téléchargements du SDK Android pour les paquets et mises à jour.",
             "パッケージと更新用の Android SDK ダウンロードキャッシュです。",
             "패키지와 업데이트용 Android SDK 다운로드 캐시입니다.",
             "Downloadcache van de Android SDK voor pakketten en updates.",
             "Cache de downloads do Android SDK para pacotes e atualizações.",
             "用于软件包和更新的 Android SDK 下载缓存。"),
        text("Android Studio and sdkmanager cache downloaded SDK components before install.",
             "Android Studio и sdkmanager кэшируют загруженные компоненты SDK перед установкой.",
             "Android Studio und sdkmanager speichern heruntergeladene SDK-Komponenten vor der "
             "Installation zwischen.",
             "Android Studio y sdkmanager guardan en caché los componentes del SDK descargados "
             "antes de instalarlos.",
             "Android Studio et sdkmanager mettent en cache les composants du SDK téléchargés "
             "avant leur installation.",
             "Android Studio と sdkmanager は、ダウンロードした SDK コンポーネントを"
             "インストール前にキャッシュします。",
             "Android Studio와 sdkmanager는 다운로드한 SDK 구성 요소를 설치 전에 캐시합니다.",
             "Android Studio en sdkmanager bewaren gedownloade SDK-onderdelen in de cache "
             "voordat ze worden geïnstalleerd.",
             "O Android Studio e o sdkmanager guardam em cache os componentes do SDK baixados "
             "antes da instalação.",
             "Android Studio 和 sdkmanager 会在安装前缓存已下载的 SDK 组件。"),
        text("Platform images and tools are large, so repeated updates accumulate quickly.",
             "Образы платформ и инструменты большие, поэтому повторные обновления быстро "
             "накапливаются.",
             "Plattform-Images und Tools sind groß, daher sammeln sich wiederholte Updates "
             "schnell an.",
             "Las imágenes de plataforma y las herramientas son grandes, así que las "
             "actualizaciones repetidas se acumulan rápido.",
             "Les images de plateforme et les outils sont volumineux : les mises à jour "
             "répétées s’accumulent vite.",
             "プラットフォームイメージやツールは大きいため、更新を重ねるとすぐに蓄積します。",
             "플랫폼 이미지와 도구는 크기 때문에 반복 업데이트가 빠르게 쌓입니다.",
             "Platformimages en tools zijn groot, dus herhaalde updates stapelen zich snel op.",
             "Imagens de plataforma e ferramentas são grandes, então atualizações repetidas se "
             "acumulam rápido.",
             "平台镜像和工具体积很大，反复更新会迅速累积。"),
        text("Future SDK installs may redownload packages you no longer have cached locally.",
             "При следующих установках SDK могут заново скачиваться пакеты, которых больше нет "
             "в локальном кэше.",
             "Künftige SDK-Installationen laden eventuell Pakete neu, die nicht mehr lokal "
             "zwischengespeichert sind.",
             "Las próximas instalaciones del SDK pueden volver a descargar paquetes que ya no "
             "estén en la caché local.",
             "Les prochaines installations du SDK peuvent retélécharger des paquets qui ne sont "
             "plus en cache local.",
             "今後の SDK インストールで、ローカルにキャッシュされなくなったパッケージが再"
             "ダウンロードされることがあります。",
             "이후 SDK 설치 때 더 이상 로컬에 캐시되지 않은 패키지를 다시 내려받을 수 있습니다.",
             "Toekomstige SDK-installaties kunnen pakketten opnieuw downloaden die niet meer "
             "lokaal in de cache staan.",
             "As próximas instalações do SDK podem baixar de novo pacotes que não estão mais em "
             "cache local.",
             "今后安装 SDK 时，可能会重新下载本地已不再缓存的软件包。"),
        text("Yes. When Android tools fetch updates again.",
             "Да. Когда инструменты Android снова загрузят обновления.",
             "Ja. Wenn die Android-Tools wieder Updates laden.",
             "Sí. Cuando las herramientas de Android vuelvan a descargar actualizaciones.",
             "Oui. Quand les outils Android récupéreront à nouveau des mises à jour.",
             "はい。Android ツールが再び更新を取得するときに作成されます。",
             "예. Android 도구가 다시 업데이트를 가져올 때 생성됩니다.",
             "Ja. Wanneer Android-tools opnieuw updates ophalen.",
             "Sim. Quando as ferramentas do Android buscarem atualizações de novo.",
             "会。Android 工具再次获取更新时会重新生成。"),
        text("Low-risk cleanup when you do not need to keep SDK downloads ready offline.",
             "Очистка с низким риском, если не нужно держать загрузки SDK наготове для работы "
             "офлайн.",
             "Bereinigung mit geringem Risiko, wenn SDK-Downloads nicht offline bereitliegen "
             "müssen.",
             "Limpieza de bajo riesgo si no necesitas tener las descargas del SDK listas sin "
             "conexión.",
             "Nettoyage à faible risque si vous n’avez pas besoin de garder les téléchargements "
             "du SDK prêts hors ligne.",
             "SDK のダウンロードをオフライン用に残しておく必要がなければ、低リスクの"
             "クリーンアップです。",
             "SDK 다운로드를 오프라인용으로 준비해 둘 필요가 없다면 위험도가 낮은 정리입니다.",
             "Opruimen met weinig risico als u SDK-downloads niet offline paraat hoeft te "
             "houden.",
             "Limpeza de baixo risco se você não precisa manter os downloads do SDK prontos "
             "offline.",
             "如果不需要离线保留 SDK 下载内容，这是低风险清理。"),
    };
}

DevProfileExplanation androidEmulatorArtifacts() {
    return {
        text("Android emulator AVD images, snapshots and runtime state.",
             "Образы AVD эмулятора Android, снимки и состояние работы.",
             "AVD-Images, Snapshots und Laufzeitzustand des Android-Emulators.",
             "Imágenes AVD, instantáneas y estado de ejecución del emulador de Android.",
             "Images AVD, instantanés et état d’exécution de l’émulateur Android.",
             "Android エミュレータの AVD イメージ、スナップショット、実行時の状態です。",
             "Android 에뮬레이터의 AVD 이미지, 스냅샷 및 실행 상태입니다.",
             "AVD-images, snapshots en runtimestatus van de Android-emulator.",
             "Imagens AVD, snapshots e estado de execução do emulador Android.",
             "Android 模拟器的 AVD 镜像、快照和运行状态。"),
        text("Android Emulator stores virtual device images, snapshots and local device state "
             "here.",
             "Android Emulator хранит здесь образы виртуальных устройств, снимки и локальное "
             "состояние устройств.",
             "Der Android Emulator speichert hier Images virtueller Geräte, Snapshots und den "
             "lokalen Gerätezustand.",
             "Android Emulator guarda aquí imágenes de dispositivos virtuales, instantáneas y el "
             "estado local de los dispositivos.",
             "Android Emulator conserve ici les images des appareils virtuels, les instantanés "
             "et l’état local des appareils.",
             "Android Emulator は、仮想デバイスのイメージ、スナップショット、ローカルの"
             "デバイス状態をここに保存します。",
             "Android Emulator는 가상 기기 이미지, 스냅샷 및 로컬 기기 상태를 여기에 "
             "저장합니다.",
             "Android Emulator bewaart hier images van virtuele apparaten, snapshots en de "
             "lokale apparaatstatus.",
             "O Android Emulator guarda aqui imagens de dispositivos virtuais, snapshots e o "
             "estado local dos dispositivos.",
             "Android Emulator 在这里保存虚拟设备镜像、快照和本地设备状态。"),
        text("AVD data becomes large quickly when you keep multiple devices, snapshots and "
             "system images.",
             "Данные AVD быстро разрастаются, если держать несколько устройств, снимков и "
             "системных образов.",
             "AVD-Daten werden schnell groß, wenn Sie mehrere Geräte, Snapshots und "
             "System-Images behalten.",
             "Los datos AVD crecen rápido cuando conservas varios dispositivos, instantáneas e "
             "imágenes del sistema.",
             "Les données AVD grossissent vite si vous gardez plusieurs appareils, instantanés "
             "et images système.",
             "複数のデバイス、スナップショット、システムイメージを残していると、AVD のデータは"
             "すぐに大きくなります。",
             "여러 기기, 스냅샷, 시스템 이미지를 두면 AVD 데이터가 빠르게 커집니다.",
             "AVD-gegevens worden snel groot als u meerdere apparaten, snapshots en "
             "systeemimages bewaart.",
             "Os dados de AVD crescem rápido quando você mantém vários dispositivos, snapshots "
             "e imagens de sistema.",
             "如果保留多个设备、快照和系统镜像，AVD 数据会迅速变大。"),
        text("You may lose emulator snapshots, local app state and possibly full virtual "
             "devices.",
             "Вы можете потерять снимки эмулятора, локальное состояние приложений и, возможно, "
             "целые виртуальные устройства.",
             "Emulator-Snapshots, lokaler App-Zustand und eventuell ganze virtuelle Geräte "
             "können verloren gehen.",
             "Puedes perder instantáneas del emulador, el estado local de las apps y quizá "
             "dispositivos virtuales completos.",
             "Vous pouvez perdre les instantanés de l’émulateur, l’état local des apps et "
             "peut-être des appareils virtuels entiers.",
             "エミュレータのスナップショット、アプリのローカル状態、場合によっては仮想デバイス"
             "全体を失う可能性があります。",
             "에뮬레이터 스냅샷, 앱의 로컬 상태, 경우에 따라 가상 기기 전체를 잃을 수 있습니다.",
             "U kunt emulatorsnapshots, lokale app-status en mogelijk complete virtuele "
             "apparaten kwijtraken.",
             "Você pode perder snapshots do emulador, o estado local dos apps e talvez "
             "dispositivos virtuais inteiros.",
             "可能会丢失模拟器快照、本地应用状态，甚至整个虚拟设备。"),
        text("Partially. New devices can be recreated, but deleted snapshots and local state do "
             "not come back automatically.",
             "Частично. Новые устройства можно создать заново, но удалённые снимки и локальное "
             "состояние сами не вернутся.",
             "Teilweise. Neue Geräte lassen sich anlegen, gelöschte Snapshots und lokale "
             "Zustände kommen aber nicht von selbst zurück.",
             "Parcialmente. Se pueden crear dispositivos nuevos, pero las instantáneas y el "
             "estado local eliminados no vuelven solos.",
             "En partie. De nouveaux appareils peuvent être recréés, mais les instantanés et "
             "l’état local supprimés ne reviennent pas d’eux-mêmes.",
             "部分的に戻ります。新しいデバイスは作り直せますが、削除したスナップショットや"
             "ローカル状態は自動では戻りません。",
             "부분적으로 돌아옵니다. 새 기기는 다시 만들 수 있지만 삭제된 스냅샷과 로컬 상태는 "
             "자동으로 돌아오지 않습니다.",
             "Gedeeltelijk. Nieuwe apparaten kunnen opnieuw worden gemaakt, maar verwijderde "
             "snapshots en lokale status komen niet vanzelf terug.",
             "Parcialmente. Novos dispositivos podem ser recriados, mas snapshots e estado local "
             "apagados não voltam sozinhos.",
             "部分可以。可以重新创建新设备，但已删除的快照和本地状态不会自动恢复。"),
        text("Review carefully. Best when you intentionally want to remove unused emulators or "
             "stale snapshots.",
             "Проверяйте внимательно. Лучше всего, когда вы сознательно удаляете "
             "неиспользуемые эмуляторы или устаревшие снимки.",
             "Sorgfältig prüfen. Am besten, wenn Sie ungenutzte Emulatoren oder veraltete "
             "Snapshots bewusst entfernen wollen.",
             "Revisa con cuidado. Ideal cuando quieres quitar a propósito emuladores sin uso o "
             "instantáneas obsoletas.",
             "Vérifiez attentivement. Idéal quand vous voulez délibérément retirer des "
             "émulateurs inutilisés ou des instantanés périmés.",
             "慎重に確認してください。使っていないエミュレータや古いスナップショットを意図して"
             "削除したいときに最適です。",
             "신중하게 검토하세요. 쓰지 않는 에뮬레이터나 오래된 스냅샷을 일부러 지우려 할 때 "
             "가장 좋습니다.",
             "Controleer zorgvuldig. Vooral geschikt als u bewust ongebruikte emulators of "
             "verouderde snapshots wilt verwijderen.",
             "Revise com cuidado. Ideal quando você quer remover de propósito emuladores sem uso "
             "ou snapshots antigos.",
             "请仔细检查。最适合有意删除未使用的模拟器或过时快照的情况。"),
    };
}

DevProfileExplanation rustCargoRegistry() {
    return {
        text("Cargo registry index, downloaded crates and unpacked sources.",
             "Индекс реестра Cargo, загруженные крейты и распакованные исходники.",
             "Cargo-Registry-Index, heruntergeladene Crates und entpackte Quellen.",
             "Índice del registro de Cargo, crates descargados y fuentes desempaquetadas.",
             "Index du registre Cargo, crates téléchargés et sources décompressées.",
             "Cargo レジストリのインデックス、ダウンロード済みの crate、展開済みソースです。",
             "Cargo 레지스트리 인덱스, 다운로드한 crate 및 압축 해제된 소스입니다.",
             "Cargo-registry-index, gedownloade crates en uitgepakte bronnen.",
             "Índice do registro do Cargo, crates baixados e fontes descompactadas.",
             "Cargo 注册表索引、已下载的 crate 和解压后的源码。"),
        text("Cargo keeps registry metadata and crate sources locally so dependency resolution "
             "and builds are faster.",
             "Cargo хранит метаданные реестра и исходники крейтов локально, чтобы быстрее "
             "разрешать зависимости и собирать.",
             "Cargo hält Registry-Metadaten und Crate-Quellen lokal vor, damit Auflösung und "
             "Builds schneller gehen.",
             "Cargo guarda localmente los metadatos del registro y las fuentes de los crates "
             "para resolver y compilar más rápido.",
             "Cargo garde localement les métadonnées du registre et les sources des crates pour "
             "accélérer la résolution et les builds.",
             "Cargo は、依存関係の解決とビルドを速くするためにレジストリのメタデータと crate "
             "のソースをローカルに保持します。",
             "Cargo는 의존성 해석과 빌드를 빠르게 하려고 레지스트리 메타데이터와 crate 소스를 "
             "로컬에 보관합니다.",
             "Cargo bewaart registrymetadata en cratebronnen lokaal zodat oplossen en bouwen "
             "sneller gaan.",
             "O Cargo mantém localmente metadados do registro e fontes dos crates para resolver "
             "e compilar mais rápido.",
             "Cargo 会在本地保存注册表元数据和 crate 源码，以加快依赖解析和构建。"),
        text("Rust dependencies and versions accumulate heavily across workspaces and targets.",
             "Зависимости Rust и их версии сильно накапливаются в разных рабочих областях и "
             "целях.",
             "Rust-Abhängigkeiten und -Versionen sammeln sich über Workspaces und Targets stark "
             "an.",
             "Las dependencias de Rust y sus versiones se acumulan mucho entre espacios de "
             "trabajo y destinos.",
             "Les dépendances Rust et leurs versions s’accumulent fortement entre espaces de "
             "travail et cibles.",
             "Rust の依存関係とバージョンは、ワークスペースやターゲットをまたいで大量に蓄積"
             "します。",
             "Rust 의존성과 버전은 워크스페이스와 타깃에 걸쳐 많이 쌓입니다.",
             "Rust-afhankelijkheden en -versies stapelen zich sterk op over workspaces en "
             "targets.",
             "Dependências do Rust e suas versões se acumulam muito entre workspaces e alvos.",
             "Rust 依赖及其版本会在各个工作区和目标之间大量累积。"),
        text("The next cargo build may redownload crates and spend longer preparing "
             "dependencies.",
             "Следующий cargo build может заново скачать крейты и дольше готовить зависимости.",
             "Der nächste cargo build lädt Crates eventuell neu und braucht länger für die "
             "Abhängigkeiten.",
             "El próximo cargo build puede volver a descargar crates y tardar más en preparar "
             "las dependencias.",
             "Le prochain cargo build peut retélécharger des crates et mettre plus de temps à "
             "préparer les dépendances.",
             "次回の cargo build で crate が再ダウンロードされ、依存関係の準備に時間がかかる"
             "ことがあります。",
             "다음 cargo build 때 crate를 다시 내려받고 의존성 준비에 더 오래 걸릴 수 "
             "있습니다.",
             "De volgende cargo build kan crates opnieuw downloaden en langer bezig zijn met "
             "afhankelijkheden.",
             "O próximo cargo build pode baixar crates de novo e demorar mais preparando as "
             "dependências.",
             "下次 cargo build 可能会重新下载 crate，并花更长时间准备依赖。"),
        text("Yes. During future Cargo operations.", "Да. При следующих операциях Cargo.",
             "Ja. Bei künftigen Cargo-Vorgängen.", "Sí. En futuras operaciones de Cargo.",
             "Oui. Lors des prochaines opérations Cargo.",
             "はい。今後の Cargo の操作で作成されます。", "예. 이후 Cargo 작업 중에 생성됩니다.",
             "Ja. Bij toekomstige Cargo-bewerkingen.", "Sim. Nas próximas operações do Cargo.",
             "会。会在之后的 Cargo 操作中重新生成。"),
        text("Review if you rely on offline Rust builds; otherwise this is usually "
             "reclaimable.",
             "Проверьте, если вы собираете Rust офлайн; иначе это место обычно можно "
             "освободить.",
             "Prüfen Sie, ob Sie auf Offline-Rust-Builds angewiesen sind; sonst ist dieser Platz "
             "meist freigebbar.",
             "Revisa si dependes de compilaciones de Rust sin conexión; si no, este espacio "
             "suele poder liberarse.",
             "Vérifiez si vous dépendez de builds Rust hors ligne ; sinon cet espace peut "
             "généralement être récupéré.",
             "オフラインの Rust ビルドに頼っているなら確認してください。そうでなければ通常は"
             "解放できます。",
             "오프라인 Rust 빌드에 의존한다면 검토하세요. 그렇지 않으면 보통 정리해도 됩니다.",
             "Controleer dit als u op offline Rust-builds vertrouwt; anders is deze ruimte "
             "meestal vrij te maken.",
             "Revise se você depende de builds Rust offline; caso contrário, este espaço costuma "
             "poder ser liberado.",
             "如果依赖离线 Rust 构建请先检查；否则这部分空间通常可以回收。"),
    };
}

DevProfileExplanation rustCargoGit() {
    return {
        text("Cargo git dependency checkouts and repository clones.",
             "Рабочие копии git-зависимостей Cargo и клоны репозиториев.",
             "Cargo-Checkouts von Git-Abhängigkeiten und Repository-Klone.",
             "Copias de trabajo de dependencias git de Cargo y clones de repositorios.",
             "Copies de travail des dépendances git de Cargo et clones de dépôts.",
             "Cargo の git 依存関係のチェックアウトとリポジトリのクローンです。",
             "Cargo git 의존성 체크아웃과 저장소 클론입니다.",
             "Cargo-checkouts van git-afhankelijkheden en repositoryklonen.",
             "Checkouts de dependências git do Cargo e clones de repositórios.",
             "Cargo git 依赖的检出副本和仓库克隆。"),
        text("Cargo stores local git clones for dependencies declared from git repositories.",
             "Cargo хранит локальные git-клоны зависимостей, подключённых из git-репозиториев.",
             "Cargo speichert lokale Git-Klone für Abhängigkeiten, die aus Git-Repositorys "
             "stammen.",
             "Cargo guarda clones git locales de las dependencias declaradas desde "
             "repositorios git.",
             "Cargo conserve des clones git locaux des dépendances déclarées depuis des dépôts "
             "git.",
             "Cargo は、git リポジトリから宣言された依存関係のローカルクローンを保存します。",
             "Cargo는 git 저장소에서 선언한 의존성의 로컬 클론을 저장합니다.",
             "Cargo bewaart lokale git-klonen van afhankelijkheden die uit git-repository’s "
             "komen.",
             "O Cargo guarda clones git locais das dependências declaradas a partir de "
             "repositórios git.",
             "Cargo 会为从 git 仓库声明的依赖保存本地克隆。"),
        text("Git-based dependencies can accumulate large histories and duplicate clones over "
             "time.",
             "Git-зависимости со временем накапливают большую историю и дублирующиеся клоны.",
             "Git-basierte Abhängigkeiten sammeln mit der Zeit große Historien und doppelte "
             "Klone an.",
             "Las dependencias basadas en git pueden acumular historiales grandes y clones "
             "duplicados con el tiempo.",
             "Les dépendances git peuvent accumuler avec le temps de longs historiques et des "
             "clones en double.",
             "git ベースの依存関係は、時間とともに大きな履歴や重複したクローンを溜め込むことが"
             "あります。",
             "git 기반 의존성은 시간이 지나면서 큰 이력과 중복 클론이 쌓일 수 있습니다.",
             "Op git gebaseerde afhankelijkheden kunnen na verloop van tijd grote "
             "geschiedenissen en dubbele klonen opbouwen.",
             "Dependências baseadas em git podem acumular históricos grandes e clones "
             "duplicados com o tempo.",
             "基于 git 的依赖会随时间积累庞大的历史和重复的克隆。"),
        text("Future Cargo operations may need to clone or fetch those repositories again.",
             "При следующих операциях Cargo эти репозитории, возможно, придётся клонировать или "
             "загружать снова.",
             "Künftige Cargo-Vorgänge müssen diese Repositorys eventuell erneut klonen oder "
             "abrufen.",
             "Las próximas operaciones de Cargo pueden tener que clonar o descargar esos "
             "repositorios otra vez.",
             "Les prochaines opérations Cargo devront peut-être recloner ou récupérer ces "
             "dépôts.",
             "今後の Cargo の操作で、それらのリポジトリを再びクローンまたはフェッチする必要が"
             "あるかもしれません。",
             "이후 Cargo 작업에서 해당 저장소를 다시 클론하거나 가져와야 할 수 있습니다.",
             "Toekomstige Cargo-bewerkingen moeten die repository’s mogelijk opnieuw klonen of "
             "ophalen.",
             "As próximas operações do Cargo podem precisar clonar ou buscar esses repositórios "
             "de novo.",
             "今后的 Cargo 操作可能需要重新克隆或拉取这些仓库。"),
        text("Yes. When Cargo needs the git dependencies again.",
             "Да. Когда Cargo снова понадобятся git-зависимости.",
             "Ja. Wenn Cargo die Git-Abhängigkeiten wieder braucht.",
             "Sí. Cuando Cargo vuelva a necesitar las dependencias git.",
             "Oui. Quand Cargo aura de nouveau besoin des dépendances git.",
             "はい。Cargo が git 依存関係を再び必要としたときに作成されます。",
             "예. Cargo가 git 의존성을 다시 필요로 할 때 생성됩니다.",
             "Ja. Wanneer Cargo de git-afhankelijkheden weer nodig heeft.",
             "Sim. Quando o Cargo precisar das dependências git de novo.",
             "会。当 Cargo 再次需要这些 git 依赖时会重新生成。"),
        text("Review if you are working offline; otherwise cleanup is usually acceptable.",
             "Проверьте, если работаете офлайн; в остальных случаях очистка обычно допустима.",
             "Prüfen Sie das, wenn Sie offline arbeiten; sonst ist die Bereinigung meist "
             "unbedenklich.",
             "Revisa si trabajas sin conexión; de lo contrario, la limpieza suele ser "
             "aceptable.",
             "Vérifiez si vous travaillez hors ligne ; sinon le nettoyage est généralement "
             "acceptable.",
             "オフラインで作業しているなら確認してください。そうでなければ通常は削除して問題"
             "ありません。",
             "오프라인으로 작업 중이라면 검토하세요. 그렇지 않으면 보통 정리해도 괜찮습니다.",
             "Controleer dit als u offline werkt; anders is opruimen meestal prima.",
             "Revise se você trabalha offline; caso contrário, a limpeza costuma ser aceitável.",
             "如果你在离线工作请先检查；否则通常可以清理。"),
    };
}

DevProfileExplanation cocoapodsArtifacts() {
    return {
        text("CocoaPods specs cache and downloaded pod artifacts.",
             "Кэш спецификаций CocoaPods и загруженные файлы подов.",
             "CocoaPods-Specs-Cache und heruntergeladene Pod-Artefakte.",
             "Caché de specs de CocoaPods y artefactos de pods descargados.",
             "Cache des specs CocoaPods et artefacts de pods téléchargés.",
             "CocoaPods の spec キャッシュとダウンロード済みの Pod 成果物です。",
             "CocoaPods spec 캐시와 다운로드한 pod 산출물입니다.",
             "CocoaPods-specscache en gedownloade pod-artefacten.",
             "Cache de specs do CocoaPods e artefatos de pods baixados.",
             "CocoaPods spec 缓存和已下载的 pod 产物。"),
        text("CocoaPods stores spec repos, downloaded pod artifacts and related cache data.",
             "CocoaPods хранит репозитории спецификаций, загруженные файлы подов и связанный "
             "кэш.",
             "CocoaPods speichert Spec-Repositorys, heruntergeladene Pod-Artefakte und "
             "zugehörige Cache-Daten.",
             "CocoaPods guarda repositorios de specs, artefactos de pods descargados y datos de "
             "caché relacionados.",
             "CocoaPods conserve les dépôts de specs, les artefacts de pods téléchargés et les "
             "données de cache associées.",
             "CocoaPods は、spec リポジトリ、ダウンロードした Pod 成果物、関連するキャッシュ"
             "データを保存します。",
             "CocoaPods는 spec 저장소, 다운로드한 pod 산출물 및 관련 캐시 데이터를 저장합니다.",
             "CocoaPods bewaart spec-repository’s, gedownloade pod-artefacten en bijbehorende "
             "cachegegevens.",
             "O CocoaPods guarda repositórios de specs, artefatos de pods baixados e dados de "
             "cache relacionados.",
             "CocoaPods 保存 spec 仓库、已下载的 pod 产物及相关缓存数据。"),
        text("Pod repos and artifacts accumulate across many projects and dependency updates.",
             "Репозитории и файлы подов накапливаются из-за множества проектов и обновлений "
             "зависимостей.",
             "Pod-Repositorys und Artefakte sammeln sich über viele Projekte und "
             "Abhängigkeits-Updates an.",
             "Los repositorios y artefactos de pods se acumulan con muchos proyectos y "
             "actualizaciones de dependencias.",
             "Les dépôts et artefacts de pods s’accumulent au fil des projets et des mises à "
             "jour de dépendances.",
             "Pod のリポジトリや成果物は、多くのプロジェクトや依存関係の更新によって蓄積"
             "します。",
             "pod 저장소와 산출물은 여러 프로젝트와 의존성 업데이트를 거치며 쌓입니다.",
             "Pod-repository’s en artefacten stapelen zich op over veel projecten en "
             "afhankelijkheidsupdates.",
             "Repositórios e artefatos de pods se acumulam entre muitos projetos e atualizações "
             "de dependências.",
             "pod 仓库和产物会随着众多项目和依赖更新而累积。"),
        text("The next pod install may refresh specs and redownload dependencies.",
             "Следующий pod install может обновить спецификации и заново скачать зависимости.",
             "Das nächste pod install aktualisiert eventuell Specs und lädt Abhängigkeiten neu.",
             "El próximo pod install puede actualizar las specs y volver a descargar "
             "dependencias.",
             "Le prochain pod install peut actualiser les specs et retélécharger les "
             "dépendances.",
             "次回の pod install で spec が更新され、依存関係が再ダウンロードされることが"
             "あります。",
             "다음 pod install 때 spec을 새로 고치고 의존성을 다시 내려받을 수 있습니다.",
             "De volgende pod install kan specs vernieuwen en afhankelijkheden opnieuw "
             "downloaden.",
             "O próximo pod install pode atualizar as specs e baixar as dependências de novo.",
             "下次 pod install 可能会刷新 spec 并重新下载依赖。"),
        text("Yes. During future CocoaPods installs.",
             "Да. При следующих установках через CocoaPods.",
             "Ja. Bei künftigen CocoaPods-Installationen.",
             "Sí. En futuras instalaciones con CocoaPods.",
             "Oui. Lors des prochaines installations CocoaPods.",
             "はい。今後の CocoaPods のインストールで作成されます。",
             "예. 이후 CocoaPods 설치 중에 생성됩니다.",
             "Ja. Bij toekomstige CocoaPods-installaties.",
             "Sim. Nas próximas instalações do CocoaPods.",
             "会。会在之后的 CocoaPods 安装中重新生成。"),
        text("Review first if you want to preserve faster pod installs for active projects.",
             "Сначала проверьте, если хотите сохранить быстрые pod install для активных "
             "проектов.",
             "Prüfen Sie zuerst, wenn schnelle pod installs für aktive Projekte erhalten bleiben "
             "sollen.",
             "Revisa primero si quieres conservar instalaciones de pods rápidas en proyectos "
             "activos.",
             "Vérifiez d’abord si vous voulez garder des pod install rapides pour les projets "
             "actifs.",
             "進行中のプロジェクトで pod install を速いままにしたいなら、先に確認してください。",
             "진행 중인 프로젝트의 pod install을 빠르게 유지하고 싶다면 먼저 검토하세요.",
             "Controleer eerst als u snelle pod installs voor actieve projecten wilt behouden.",
             "Revise antes se quiser manter pod installs rápidos em projetos ativos.",
             "如果想让活跃项目的 pod install 保持较快，请先检查。"),
    };
}

DevProfileExplanation carthageArtifacts() {
    return {
        text("Built Carthage frameworks and Carthage cache artifacts.",
             "Собранные фреймворки Carthage и файлы кэша Carthage.",
             "Gebaute Carthage-Frameworks und Carthage-Cache-Artefakte.",
             "Frameworks compilados de Carthage y artefactos de caché de Carthage.",
             "Frameworks Carthage compilés et artefacts du cache Carthage.",
             "ビルド済みの Carthage フレームワークと Carthage のキャッシュ成果物です。",
             "빌드된 Carthage 프레임워크와 Carthage 캐시 산출물입니다.",
             "Gebouwde Carthage-frameworks en Carthage-cacheartefacten.",
             "Frameworks do Carthage compilados e artefatos de cache do Carthage.",
             "已构建的 Carthage 框架和 Carthage 缓存产物。"),
        text("Carthage stores built frameworks and cache data so repeated integrations are "
             "faster.",
             "Carthage хранит собранные фреймворки и кэш, чтобы повторные интеграции шли "
             "быстрее.",
             "Carthage speichert gebaute Frameworks und Cache-Daten, damit wiederholte "
             "Integrationen schneller gehen.",
             "Carthage guarda frameworks compilados y datos de caché para que las "
             "integraciones repetidas sean más rápidas.",
             "Carthage conserve les frameworks compilés et les données de cache pour accélérer "
             "les intégrations répétées.",
             "Carthage は、繰り返しの統合を速くするためにビルド済みフレームワークと"
             "キャッシュデータを保存します。",
             "Carthage는 반복 통합을 빠르게 하려고 빌드된 프레임워크와 캐시 데이터를 "
             "저장합니다.",
             "Carthage bewaart gebouwde frameworks en cachegegevens zodat herhaalde integraties "
             "sneller gaan.",
             "O Carthage guarda frameworks compilados e dados de cache para que integrações "
             "repetidas sejam mais rápidas.",
             "Carthage 会保存已构建的框架和缓存数据，让重复集成更快。"),
        text("Binary artifacts can become large and stale as dependencies evolve.",
             "Бинарные файлы могут разрастаться и устаревать по мере развития зависимостей.",
             "Binärartefakte können groß und veraltet werden, während sich Abhängigkeiten "
             "weiterentwickeln.",
             "Los artefactos binarios pueden crecer y quedar obsoletos a medida que evolucionan "
             "las dependencias.",
             "Les artefacts binaires peuvent devenir volumineux et obsolètes à mesure que les "
             "dépendances évoluent.",
             "依存関係が更新されるにつれて、バイナリ成果物は大きく古くなっていきます。",
             "의존성이 바뀌면서 바이너리 산출물이 커지고 낡을 수 있습니다.",
             "Binaire artefacten kunnen groot en verouderd raken naarmate afhankelijkheden "
             "veranderen.",
             "Artefatos binários podem ficar grandes e desatualizados conforme as dependências "
             "evoluem.",
             "随着依赖不断演进，二进制产物会变大并过时。"),
        text("The next Carthage build may need to rebuild frameworks from scratch.",
             "При следующей сборке Carthage фреймворки, возможно, придётся собирать с нуля.",
             "Der nächste Carthage-Build muss Frameworks eventuell von Grund auf neu bauen.",
             "La próxima compilación de Carthage puede tener que recompilar los frameworks "
             "desde cero.",
             "Le prochain build Carthage devra peut-être recompiler les frameworks de zéro.",
             "次回の Carthage ビルドで、フレームワークを一から再ビルドする必要があるかも"
             "しれません。",
             "다음 Carthage 빌드 때 프레임워크를 처음부터 다시 빌드해야 할 수 있습니다.",
             "De volgende Carthage-build moet frameworks mogelijk helemaal opnieuw bouwen.",
             "O próximo build do Carthage pode precisar recompilar os frameworks do zero.",
             "下次 Carthage 构建可能需要从头重新构建框架。"),
        text("Yes. If you build those dependencies again.",
             "Да. Если вы снова соберёте эти зависимости.",
             "Ja. Wenn Sie diese Abhängigkeiten erneut bauen.",
             "Sí. Si vuelves a compilar esas dependencias.",
             "Oui. Si vous recompilez ces dépendances.",
             "はい。それらの依存関係を再びビルドすれば作成されます。",
             "예. 해당 의존성을 다시 빌드하면 생성됩니다.",
             "Ja. Als u die afhankelijkheden opnieuw bouwt.",
             "Sim. Se você compilar essas dependências de novo.",
             "会。只要再次构建这些依赖就会重新生成。"),
        text("Review first when you still rely on those prebuilt artifacts for active projects.",
             "Сначала проверьте, если активные проекты ещё зависят от этих собранных файлов.",
             "Prüfen Sie zuerst, ob aktive Projekte noch auf diese vorgebauten Artefakte "
             "angewiesen sind.",
             "Revisa primero si tus proyectos activos aún dependen de esos artefactos "
             "precompilados.",
             "Vérifiez d’abord si vos projets actifs dépendent encore de ces artefacts "
             "précompilés.",
             "進行中のプロジェクトがまだそのビルド済み成果物に頼っているなら、先に確認して"
             "ください。",
             "진행 중인 프로젝트가 아직 미리 빌드된 산출물에 의존한다면 먼저 검토하세요.",
             "Controleer eerst of actieve projecten nog op die vooraf gebouwde artefacten "
             "leunen.",
             "Revise antes se projetos ativos ainda dependem desses artefatos pré-compilados.",
             "如果活跃项目仍依赖这些预构建产物，请先检查。"),
    };
}

DevProfileExplanation dockerData() {
    return {
        text("Docker runtime state, images, caches and prune targets.",
             "Состояние среды Docker, образы, кэши и то, что можно удалить через prune.",
             "Docker-Laufzeitzustand, Images, Caches und prune-Ziele.",
             "Estado del entorno de Docker, imágenes, cachés y objetivos de prune.",
             "État d’exécution de Docker, images, caches et cibles de prune.",
             "Docker の実行時状態、イメージ、キャッシュ、prune の対象です。",
             "Docker 런타임 상태, 이미지, 캐시 및 prune 대상입니다.",
             "Docker-runtimestatus, images, caches en prune-doelen.",
             "Estado de execução do Docker, imagens, caches e alvos de prune.",
             "Docker 运行时状态、镜像、缓存和 prune 目标。"),
        text("This profile represents Docker images, build cache, stopped containers and "
             "volumes managed by Docker runtime.",
             "Этот профиль охватывает образы Docker, кэш сборки, остановленные контейнеры и "
             "тома, которыми управляет Docker.",
             "Dieses Profil umfasst Docker-Images, Build-Cache, gestoppte Container und "
             "Volumes, die die Docker-Laufzeit verwaltet.",
             "Este perfil abarca imágenes de Docker, caché de compilación, contenedores "
             "detenidos y volúmenes gestionados por Docker.",
             "Ce profil couvre les images Docker, le cache de build, les conteneurs arrêtés et "
             "les volumes gérés par Docker.",
             "このプロファイルは、Docker が管理するイメージ、ビルドキャッシュ、停止中の"
             "コンテナ、ボリュームを表します。",
             "이 프로필은 Docker가 관리하는 이미지, 빌드 캐시, 중지된 컨테이너 및 볼륨을 "
             "나타냅니다.",
             "Dit profiel omvat Docker-images, buildcache, gestopte containers en volumes die "
             "Docker beheert.",
             "Este perfil abrange imagens do Docker, cache de build, contêineres parados e "
             "volumes gerenciados pelo Docker.",
             "此配置涵盖由 Docker 管理的镜像、构建缓存、已停止的容器和卷。"),
        text("Container images and build cache often become one of the biggest developer "
             "storage categories.",
             "Образы контейнеров и кэш сборки часто становятся одной из самых больших "
             "категорий хранения у разработчика.",
             "Container-Images und Build-Cache werden oft zu einer der größten "
             "Speicherkategorien von Entwicklern.",
             "Las imágenes de contenedores y la caché de compilación suelen ser de las "
             "categorías de almacenamiento más grandes de un desarrollador.",
             "Les images de conteneurs et le cache de build deviennent souvent l’une des plus "
             "grosses catégories de stockage d’un développeur.",
             "コンテナイメージとビルドキャッシュは、開発者のストレージの中でも特に大きな項目に"
             "なりがちです。",
             "컨테이너 이미지와 빌드 캐시는 개발자 저장 공간에서 가장 큰 항목 중 하나가 되는 "
             "경우가 많습니다.",
             "Containerimages en buildcache worden vaak een van de grootste opslagcategorieën "
             "van ontwikkelaars.",
             "Imagens de contêiner e cache de build costumam virar uma das maiores categorias de "
             "armazenamento de quem desenvolve.",
             "容器镜像和构建缓存常常成为开发者占用空间最大的类别之一。"),
        text("Depending on the selected mode, Docker may remove unused images, caches, stopped "
             "containers or volumes. Future builds may redownload layers or rebuild cache.",
             "В зависимости от выбранного режима Docker может удалить неиспользуемые образы, "
             "кэши, остановленные контейнеры или тома. Следующие сборки могут заново скачивать "
             "слои или пересобирать кэш.",
             "Je nach gewähltem Modus entfernt Docker ungenutzte Images, Caches, gestoppte "
             "Container oder Volumes. Künftige Builds laden Layer eventuell neu oder bauen den "
             "Cache neu auf.",
             "Según el modo elegido, Docker puede eliminar imágenes sin uso, cachés, "
             "contenedores detenidos o volúmenes. Las próximas compilaciones pueden volver a "
             "descargar capas o reconstruir la caché.",
             "Selon le mode choisi, Docker peut supprimer les images inutilisées, les caches, "
             "les conteneurs arrêtés ou les volumes. Les prochains builds peuvent retélécharger "
             "des couches ou reconstruire le cache.",
             "選んだモードによって、Docker は未使用のイメージ、キャッシュ、停止中のコンテナ、"
             "ボリュームを削除します。今後のビルドでレイヤーの再ダウンロードやキャッシュの"
             "再構築が起こることがあります。",
             "선택한 모드에 따라 Docker가 사용하지 않는 이미지, 캐시, 중지된 컨테이너 또는 "
             "볼륨을 제거할 수 있습니다. 이후 빌드에서 레이어를 다시 내려받거나 캐시를 다시 "
             "만들 수 있습니다.",
             "Afhankelijk van de gekozen modus verwijdert Docker ongebruikte images, caches, "
             "gestopte containers of volumes. Toekomstige builds kunnen lagen opnieuw "
             "downloaden of de cache herbouwen.",
             "Conforme o modo escolhido, o Docker pode remover imagens sem uso, caches, "
             "contêineres parados ou volumes. Os próximos builds podem baixar camadas de novo ou "
             "reconstruir o cache.",
             "根据所选模式，Docker 可能会删除未使用的镜像、缓存、已停止的容器或卷。之后的构建"
             "可能需要重新下载镜像层或重建缓存。"),
        text("Partially. Build cache and images can return over time, but deleted container or "
             "volume data may not come back automatically.",
             "Частично. Кэш сборки и образы со временем могут вернуться, но удалённые данные "
             "контейнеров и томов сами не восстановятся.",
             "Teilweise. Build-Cache und Images können mit der Zeit zurückkehren, gelöschte "
             "Container- oder Volume-Daten aber eventuell nicht von selbst.",
             "Parcialmente. La caché de compilación y las imágenes pueden volver con el tiempo, "
             "pero los datos eliminados de contenedores o volúmenes quizá no vuelvan solos.",
             "En partie. Le cache de build et les images peuvent revenir avec le temps, mais "
             "les données supprimées des conteneurs ou des volumes ne reviendront peut-être "
             "pas d’elles-mêmes.",
             "部分的に戻ります。ビルドキャッシュやイメージは次第に戻りますが、削除したコンテナや"
             "ボリュームのデータは自動では戻らないことがあります。",
             "부분적으로 돌아옵니다. 빌드 캐시와 이미지는 시간이 지나면 돌아올 수 있지만 "
             "삭제된 컨테이너나 볼륨 데이터는 자동으로 돌아오지 않을 수 있습니다.",
             "Gedeeltelijk. Buildcache en images kunnen na verloop van tijd terugkomen, maar "
             "verwijderde container- of volumegegevens mogelijk niet vanzelf.",
             "Parcialmente. O cache de build e as imagens podem voltar com o tempo, mas dados "
             "apagados de contêineres ou volumes podem não voltar sozinhos.",
             "部分可以。构建缓存和镜像会逐渐恢复，但已删除的容器或卷数据可能不会自动恢复。"),
        text("Start with Conservative. Use Balanced or Aggressive only after dry run and "
             "runtime preflight make the plan obvious.",
             "Начните с режима «Бережный». Переходите к «Сбалансированному» или «Агрессивному» "
             "только после пробного запуска и предварительной проверки среды, когда план "
             "станет ясен.",
             "Beginnen Sie mit Konservativ. Nutzen Sie Ausgewogen oder Aggressiv erst, wenn "
             "Probelauf und Laufzeit-Vorabprüfung den Plan klar machen.",
             "Empieza con Conservador. Usa Equilibrado o Agresivo solo cuando la simulación y la "
             "comprobación previa del entorno dejen claro el plan.",
             "Commencez par Prudent. N’utilisez Équilibré ou Agressif qu’une fois que la "
             "simulation et la vérification préalable de l’environnement rendent le plan "
             "évident.",
             "まずは「控えめ」から始めてください。「バランス」や「積極的」は、テスト実行と実行"
             "環境の事前チェックで計画がはっきりしてから使ってください。",
             "보수적 모드로 시작하세요. 균형 또는 적극적 모드는 시험 실행과 런타임 사전 "
             "점검으로 계획이 분명해진 뒤에만 사용하세요.",
             "Begin met Voorzichtig. Gebruik Gebalanceerd of Agressief pas als de proefrun en de "
             "voorcontrole van de runtime het plan duidelijk maken.",
             "Comece pelo Conservador. Use Equilibrado ou Agressivo só depois que a simulação e "
             "a verificação prévia do ambiente deixarem o plano claro.",
             "先从“保守”开始。只有在试运行和运行时预检让计划清晰之后，再使用“均衡”或“激进”。"),
    };
}

DevProfileExplanation colimaData() {
    return {
        text("Colima VM disks, runtime state and container storage.",
             "Диски ВМ Colima, состояние среды и хранилище контейнеров.",
             "Colima-VM-Datenträger, Laufzeitzustand und Container-Speicher.",
             "Discos de la VM de Colima, estado del entorno y almacenamiento de contenedores.",
             "Disques de VM Colima, état d’exécution et stockage des conteneurs.",
             "Colima の VM ディスク、実行時の状態、コンテナストレージです。",
             "Colima VM 디스크, 런타임 상태 및 컨테이너 저장소입니다.",
             "Colima-VM-schijven, runtimestatus en containeropslag.",
             "Discos de VM do Colima, estado de execução e armazenamento de contêineres.",
             "Colima 虚拟机磁盘、运行时状态和容器存储。"),
        text("Colima stores VM images and container runtime state locally.",
             "Colima хранит образы ВМ и состояние контейнерной среды локально.",
             "Colima speichert VM-Images und den Zustand der Container-Laufzeit lokal.",
             "Colima guarda localmente las imágenes de la VM y el estado del entorno de "
             "contenedores.",
             "Colima conserve localement les images de VM et l’état de l’environnement des "
             "conteneurs.",
             "Colima は、VM イメージとコンテナ実行環境の状態をローカルに保存します。",
             "Colima는 VM 이미지와 컨테이너 런타임 상태를 로컬에 저장합니다.",
             "Colima bewaart VM-images en de status van de containerruntime lokaal.",
             "O Colima guarda localmente imagens de VM e o estado do ambiente de contêineres.",
             "Colima 在本地保存虚拟机镜像和容器运行时状态。"),
        text("VM disks and container layers can consume a lot of space over time.",
             "Диски ВМ и слои контейнеров со временем могут занять много места.",
             "VM-Datenträger und Container-Layer können mit der Zeit viel Platz belegen.",
             "Los discos de la VM y las capas de contenedores pueden ocupar mucho espacio con "
             "el tiempo.",
             "Les disques de VM et les couches de conteneurs peuvent occuper beaucoup de place "
             "avec le temps.",
             "VM ディスクやコンテナのレイヤーは、時間とともに多くの容量を占めることがあります。",
             "VM 디스크와 컨테이너 레이어는 시간이 지나면서 많은 공간을 차지할 수 있습니다.",
             "VM-schijven en containerlagen kunnen na verloop van tijd veel ruimte innemen.",
             "Discos de VM e camadas de contêiner podem ocupar muito espaço com o tempo.",
             "随着时间推移，虚拟机磁盘和容器镜像层会占用大量空间。"),
        text("You may remove VM/container state and need to recreate images or pull layers "
             "again.",
             "Вы можете удалить состояние ВМ и контейнеров, и тогда придётся заново создавать "
             "образы или скачивать слои.",
             "Sie entfernen eventuell VM- und Containerzustände und müssen Images neu erstellen "
             "oder Layer erneut laden.",
             "Puedes eliminar el estado de la VM y los contenedores y tener que recrear "
             "imágenes o descargar capas de nuevo.",
             "Vous pouvez supprimer l’état de la VM et des conteneurs et devoir recréer des "
             "images ou retélécharger des couches.",
             "VM やコンテナの状態が削除され、イメージの再作成やレイヤーの再取得が必要になる"
             "ことがあります。",
             "VM/컨테이너 상태가 제거되어 이미지를 다시 만들거나 레이어를 다시 가져와야 할 수 "
             "있습니다.",
             "U kunt VM- en containerstatus verwijderen en images opnieuw moeten maken of lagen "
             "opnieuw moeten ophalen.",
             "Você pode remover o estado da VM e dos contêineres e precisar recriar imagens ou "
             "baixar camadas de novo.",
             "可能会删除虚拟机/容器状态，需要重新创建镜像或重新拉取镜像层。"),
        text("Partially. New runtime state can be rebuilt, but deleted VM data is not restored "
             "automatically.",
             "Частично. Новое состояние среды можно создать заново, но удалённые данные ВМ "
             "автоматически не восстанавливаются.",
             "Teilweise. Neuer Laufzeitzustand lässt sich aufbauen, gelöschte VM-Daten werden "
             "aber nicht automatisch wiederhergestellt.",
             "Parcialmente. Se puede reconstruir un estado nuevo del entorno, pero los datos "
             "eliminados de la VM no se restauran automáticamente.",
             "En partie. Un nouvel état d’exécution peut être reconstruit, mais les données de "
             "VM supprimées ne sont pas restaurées automatiquement.",
             "部分的に戻ります。新しい実行時の状態は作り直せますが、削除した VM のデータは自動"
             "では復元されません。",
             "부분적으로 돌아옵니다. 새 런타임 상태는 다시 만들 수 있지만 삭제된 VM 데이터는 "
             "자동으로 복원되지 않습니다.",
             "Gedeeltelijk. Nieuwe runtimestatus kan opnieuw worden opgebouwd, maar verwijderde "
             "VM-gegevens worden niet automatisch hersteld.",
             "Parcialmente. Um novo estado de execução pode ser reconstruído, mas dados de VM "
             "apagados não são restaurados automaticamente.",
             "部分可以。可以重建新的运行时状态，但已删除的虚拟机数据不会自动恢复。"),
        text("Review carefully and stop Colima workloads first.",
             "Проверяйте внимательно и сначала остановите нагрузки Colima.",
             "Sorgfältig prüfen und zuerst die Colima-Workloads stoppen.",
             "Revisa con cuidado y detén primero las cargas de trabajo de Colima.",
             "Vérifiez attentivement et arrêtez d’abord les charges de travail Colima.",
             "慎重に確認し、先に Colima のワークロードを停止してください。",
             "신중하게 검토하고 먼저 Colima 작업을 중지하세요.",
             "Controleer zorgvuldig en stop eerst de Colima-workloads.",
             "Revise com cuidado e pare primeiro as cargas de trabalho do Colima.",
             "请仔细检查，并先停止 Colima 上的工作负载。"),
    };
}

DevProfileExplanation podmanData() {
    return {
        text("Podman container storage, images and runtime state.",
             "Хранилище контейнеров Podman, образы и состояние среды.",
             "Podman-Container-Speicher, Images und Laufzeitzustand.",
             "Almacenamiento de contenedores de Podman, imágenes y estado del entorno.",
             "Stockage des conteneurs Podman, images et état d’exécution.",
             "Podman のコンテナストレージ、イメージ、実行時の状態です。",
             "Podman 컨테이너 저장소, 이미지 및 런타임 상태입니다.",
             "Podman-containeropslag, images en runtimestatus.",
             "Armazenamento de contêineres do Podman, imagens e estado de execução.",
             "Podman 容器存储、镜像和运行时状态。"),
        text("Podman keeps images, layers, containers and runtime metadata in this storage "
             "area.",
             "Podman хранит в этой области образы, слои, контейнеры и метаданные среды.",
             "Podman legt in diesem Speicherbereich Images, Layer, Container und "
             "Laufzeitmetadaten ab.",
             "Podman guarda en esta zona imágenes, capas, contenedores y metadatos del entorno.",
             "Podman conserve dans cet espace les images, couches, conteneurs et métadonnées "
             "d’exécution.",
             "Podman は、この領域にイメージ、レイヤー、コンテナ、実行時のメタデータを保持"
             "します。",
             "Podman은 이 저장 영역에 이미지, 레이어, 컨테이너 및 런타임 메타데이터를 "
             "보관합니다.",
             "Podman bewaart in deze opslag images, lagen, containers en runtimemetadata.",
             "O Podman mantém nesta área imagens, camadas, contêineres e metadados de execução.",
             "Podman 在此存储区域保存镜像、镜像层、容器和运行时元数据。"),
        text("Container storage can grow very large across builds, pulls and stopped "
             "workloads.",
             "Хранилище контейнеров может очень сильно разрастись из-за сборок, загрузок и "
             "остановленных нагрузок.",
             "Der Container-Speicher kann durch Builds, Pulls und gestoppte Workloads sehr groß "
             "werden.",
             "El almacenamiento de contenedores puede crecer mucho con compilaciones, descargas "
             "y cargas detenidas.",
             "Le stockage des conteneurs peut devenir très volumineux avec les builds, les pulls "
             "et les charges arrêtées.",
             "コンテナストレージは、ビルド、プル、停止したワークロードによって非常に大きく"
             "なることがあります。",
             "컨테이너 저장소는 빌드, 풀, 중지된 작업 때문에 매우 커질 수 있습니다.",
             "Containeropslag kan zeer groot worden door builds, pulls en gestopte workloads.",
             "O armazenamento de contêineres pode crescer muito com builds, pulls e cargas "
             "paradas.",
             "容器存储会因构建、拉取和已停止的工作负载而变得非常大。"),
        text("You may remove unused images and runtime state, and future runs may need to pull "
             "or rebuild again.",
             "Вы можете удалить неиспользуемые образы и состояние среды, и при следующих "
             "запусках придётся снова скачивать или пересобирать.",
             "Sie entfernen eventuell ungenutzte Images und Laufzeitzustände; künftige Läufe "
             "müssen dann erneut laden oder bauen.",
             "Puedes eliminar imágenes sin uso y el estado del entorno, y las próximas "
             "ejecuciones pueden tener que descargar o compilar de nuevo.",
             "Vous pouvez supprimer des images inutilisées et l’état d’exécution, et les "
             "prochaines exécutions devront peut-être retélécharger ou recompiler.",
             "未使用のイメージと実行時の状態が削除され、今後の実行で再取得や再ビルドが必要に"
             "なることがあります。",
             "사용하지 않는 이미지와 런타임 상태가 제거되어 이후 실행 때 다시 가져오거나 다시 "
             "빌드해야 할 수 있습니다.",
             "U kunt ongebruikte images en runtimestatus verwijderen, waarna toekomstige runs "
             "opnieuw moeten ophalen of bouwen.",
             "Você pode remover imagens sem uso e o estado de execução, e as próximas execuções "
             "podem precisar baixar ou compilar de novo.",
             "可能会删除未使用的镜像和运行时状态，之后运行时需要重新拉取或构建。"),
        text("Partially. Some cache returns during normal use, but deleted runtime state is not "
             "restored automatically.",
             "Частично. Часть кэша вернётся при обычной работе, но удалённое состояние среды "
             "автоматически не восстановится.",
             "Teilweise. Ein Teil des Caches kehrt bei normaler Nutzung zurück, gelöschter "
             "Laufzeitzustand wird aber nicht automatisch wiederhergestellt.",
             "Parcialmente. Parte de la caché vuelve con el uso normal, pero el estado del "
             "entorno eliminado no se restaura automáticamente.",
             "En partie. Une partie du cache revient à l’usage, mais l’état d’exécution "
             "supprimé n’est pas restauré automatiquement.",
             "部分的に戻ります。通常の利用で一部のキャッシュは戻りますが、削除した実行時の状態"
             "は自動では復元されません。",
             "부분적으로 돌아옵니다. 일부 캐시는 평소 사용 중에 돌아오지만 삭제된 런타임 상태는 "
             "자동으로 복원되지 않습니다.",
             "Gedeeltelijk. Een deel van de cache komt bij normaal gebruik terug, maar "
             "verwijderde runtimestatus wordt niet automatisch hersteld.",
             "Parcialmente. Parte do cache volta com o uso normal, mas o estado de execução "
             "apagado não é restaurado automaticamente.",
             "部分可以。部分缓存会在正常使用中恢复，但已删除的运行时状态不会自动恢复。"),
        text("Use guided cleanup only after you verify no active Podman workloads depend on "
             "the current state.",
             "Используйте пошаговую очистку, только убедившись, что активные нагрузки Podman "
             "не зависят от текущего состояния.",
             "Nutzen Sie die geführte Bereinigung erst, wenn Sie geprüft haben, dass keine "
             "aktiven Podman-Workloads vom aktuellen Zustand abhängen.",
             "Usa la limpieza guiada solo después de comprobar que ninguna carga activa de "
             "Podman depende del estado actual.",
             "N’utilisez le nettoyage guidé qu’après avoir vérifié qu’aucune charge Podman "
             "active ne dépend de l’état actuel.",
             "ガイド付きクリーンアップは、現在の状態に依存する稼働中の Podman ワークロードが"
             "ないことを確認してから使ってください。",
             "현재 상태에 의존하는 실행 중인 Podman 작업이 없는지 확인한 뒤에만 안내형 정리를 "
             "사용하세요.",
             "Gebruik begeleid opruimen pas nadat u hebt gecontroleerd dat geen actieve "
             "Podman-workloads van de huidige status afhangen.",
             "Use a limpeza guiada só depois de confirmar que nenhuma carga ativa do Podman "
             "depende do estado atual.",
             "请先确认没有正在运行的 Podman 工作负载依赖当前状态，再使用引导式清理。"),
    };
}

} // namespace

DevProfileExplanation javaScriptPackageExplanation(DevProfileLocalizedCopy summary,
                                                   DevProfileLocalizedCopy recommendation) {
    return {
        std::move(summary),
        text("This profile stores downloaded JavaScript packages and package-manager metadata.",
             "В этом профиле хранятся загруженные пакеты JavaScript и метаданные менеджеров "
             "пакетов.",
             "Dieses Profil enthält heruntergeladene JavaScript-Pakete und Metadaten der "
             "Paketmanager.",
             "Este perfil guarda paquetes de JavaScript descargados y metadatos del gestor de "
             "paquetes.",
             "Ce profil contient les paquets JavaScript téléchargés et les métadonnées du "
             "gestionnaire de paquets.",
             "このプロファイルには、ダウンロードした JavaScript パッケージとパッケージ"
             "マネージャのメタデータが保存されます。",
             "이 프로필에는 다운로드한 JavaScript 패키지와 패키지 관리자 메타데이터가 "
             "저장됩니다.",
             "Dit profiel bevat gedownloade JavaScript-pakketten en metadata van de "
             "pakketbeheerder.",
             "Este perfil guarda pacotes JavaScript baixados e metadados do gerenciador de "
             "pacotes.",
             "此配置保存已下载的 JavaScript 包和包管理器元数据。"),
        text("Dependency versions pile up quickly across projects, lockfiles and toolchain "
             "changes.",
             "Версии зависимостей быстро копятся из-за разных проектов, lock-файлов и смены "
             "инструментов.",
             "Abhängigkeitsversionen häufen sich über Projekte, Lockfiles und "
             "Toolchain-Wechsel schnell an.",
             "Las versiones de dependencias se acumulan rápido entre proyectos, lockfiles y "
             "cambios de herramientas.",
             "Les versions de dépendances s’empilent vite au fil des projets, des lockfiles et "
             "des changements d’outils.",
             "依存関係のバージョンは、プロジェクト、ロックファイル、ツールチェーンの変更に"
             "よってすぐに積み上がります。",
             "의존성 버전은 프로젝트, lockfile, 도구 체인 변경을 거치며 빠르게 쌓입니다.",
             "Afhankelijkheidsversies stapelen zich snel op door projecten, lockfiles en "
             "toolchainwijzigingen.",
             "Versões de dependências se acumulam rápido entre projetos, lockfiles e mudanças de "
             "ferramentas.",
             "依赖版本会随着项目、lockfile 和工具链的变化迅速堆积。"),
        text("The next install may download packages again before builds can continue.",
             "При следующей установке пакеты могут скачиваться заново, прежде чем сборка "
             "продолжится.",
             "Die nächste Installation lädt Pakete eventuell erneut, bevor Builds weiterlaufen "
             "können.",
             "La próxima instalación puede volver a descargar paquetes antes de que las "
             "compilaciones continúen.",
             "La prochaine installation peut retélécharger les paquets avant que les builds ne "
             "reprennent.",
             "次回のインストールで、ビルドを続ける前にパッケージが再ダウンロードされることが"
             "あります。",
             "다음 설치 때 빌드를 계속하기 전에 패키지를 다시 내려받을 수 있습니다.",
             "De volgende installatie kan pakketten opnieuw downloaden voordat builds verder "
             "kunnen.",
             "A próxima instalação pode baixar os pacotes de novo antes que os builds "
             "continuem.",
             "下次安装时可能需要先重新下载包，构建才能继续。"),
        text("Yes. Automatically during future package installs.",
             "Да. Автоматически при следующих установках пакетов.",
             "Ja. Automatisch bei künftigen Paketinstallationen.",
             "Sí. Automáticamente en futuras instalaciones de paquetes.",
             "Oui. Automatiquement lors des prochaines installations de paquets.",
             "はい。今後のパッケージインストールで自動的に作成されます。",
             "예. 이후 패키지 설치 중에 자동으로 생성됩니다.",
             "Ja. Automatisch bij toekomstige pakketinstallaties.",
             "Sim. Automaticamente nas próximas instalações de pacotes.",
             "会。会在之后安装包时自动重新生成。"),
        std::move(recommendation),
    };
}

DevProfileExplanation explanation(DevProfileID id) {
    switch (id) {
    case DevProfileID::xcodeDerivedData:
        return xcodeDerivedData();
    case DevProfileID::xcodeArchives:
        return xcodeArchives();
    case DevProfileID::xcodeCoreSimulator:
        return xcodeCoreSimulator();
    case DevProfileID::xcodeDeviceSupport:
        return xcodeDeviceSupport();
    case DevProfileID::swiftPMCache:
        return swiftPMCache();
    case DevProfileID::homebrewCaches:
        return homebrewCaches();
    case DevProfileID::jetbrainsCaches:
        return jetbrainsCaches();
    case DevProfileID::npmCache:
        return npmCache();
    case DevProfileID::pnpmCache:
        return pnpmCache();
    case DevProfileID::yarnCache:
        return yarnCache();
    case DevProfileID::nodeCorepackCache:
        return nodeCorepackCache();
    case DevProfileID::nodeGypCache:
        return nodeGypCache();
    case DevProfileID::pythonPipCache:
        return pythonPipCache();
    case DevProfileID::pythonPytestCache:
        return pythonPytestCache();
    case DevProfileID::composerCache:
        return composerCache();
    case DevProfileID::goBuildCache:
        return goBuildCache();
    case DevProfileID::goModuleDownloadCache:
        return goModuleDownloadCache();
    case DevProfileID::gradleCaches:
        return gradleCaches();
    case DevProfileID::androidSdkCache:
        return androidSdkCache();
    case DevProfileID::androidEmulatorArtifacts:
        return androidEmulatorArtifacts();
    case DevProfileID::rustCargoRegistry:
        return rustCargoRegistry();
    case DevProfileID::rustCargoGit:
        return rustCargoGit();
    case DevProfileID::cocoapodsArtifacts:
        return cocoapodsArtifacts();
    case DevProfileID::carthageArtifacts:
        return carthageArtifacts();
    case DevProfileID::dockerData:
        return dockerData();
    case DevProfileID::colimaData:
        return colimaData();
    case DevProfileID::podmanData:
        return podmanData();
    }
    return xcodeDerivedData();
}

} // namespace kelvane
