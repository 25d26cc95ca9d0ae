/*
 * Turns a developer profile's id into six pieces of text: a summary, what the data is, why it was
 * flagged, what removing it does, whether it comes back, and a recommendation. Control enters at
 * explanation, whose switch picks one builder function for the id. Each piece pairs a localisation
 * key with its English text. The npm, pnpm and Yarn builders supply just the first and last piece
 * and let javaScriptPackageExplanation fill the four between; the other builders write all six. No
 * state is kept, and each call builds a new value.
 */
#include "DevProfiles/DevProfileExplanation.h"

namespace kelvane {

namespace {

// The six entries fill the result by position, and the builders below keep the same order. The
// entries all have the same shape, so swapping two would still compile and would put, say, the
// removal text where the recommendation belongs. The part at the end of each key, such as
// "if_removed", shows which position an entry is meant for.
DevProfileExplanation xcodeDerivedData() {
    // Neighbouring string literals are joined with nothing between them, so a text split over two
    // lines carries its own space at the end of the first part: "per-project Xcode " and
    // "intermediates." give "per-project Xcode intermediates." Dropping that space would run the
    // two words together on screen.
    return {
        {"dev_profile.xcode_derived_data.explanation.summary",
         "Build intermediates, indexes and project-specific Xcode caches."},
        {"dev_profile.xcode_derived_data.explanation.what_is_it",
         "Derived Data contains build products, indexing data and per-project Xcode "
         "intermediates."},
        {"dev_profile.xcode_derived_data.explanation.why_flagged",
         "It grows quickly across projects, branches, simulators and repeated builds."},
        {"dev_profile.xcode_derived_data.explanation.if_removed",
         "The next build and indexing pass may be slower while Xcode recreates everything."},
        {"dev_profile.xcode_derived_data.explanation.recreated_later",
         "Yes. Automatically during future builds and indexing."},
        {"dev_profile.xcode_derived_data.explanation.recommendation",
         "Low-risk cleanup. Good when Derived Data is large and you can accept a slower "
         "first rebuild."},
    };
}

// Unlike Derived Data, archives are not a cache. A symbol bundle belongs to the exact build it
// came from, so building the same source again does not bring back the symbols needed to read
// crash reports from a version already shipped. That is why the answer on recreation is "Only
// partially" and the advice is to review first.
DevProfileExplanation xcodeArchives() {
    return {
        {"dev_profile.xcode_archives.explanation.summary",
         "Archived app builds, dSYMs and export artifacts."},
        {"dev_profile.xcode_archives.explanation.what_is_it",
         "Xcode Archives stores release/debug archives and symbol data used for "
         "distribution or debugging."},
        {"dev_profile.xcode_archives.explanation.why_flagged",
         "Old archives often survive long after releases and can consume many gigabytes."},
        {"dev_profile.xcode_archives.explanation.if_removed",
         "You may lose old exported builds or symbol bundles unless you rebuild or "
         "re-export them."},
        {"dev_profile.xcode_archives.explanation.recreated_later",
         "Only partially. New archives appear when you build again, but old archived "
         "artifacts are not restored automatically."},
        {"dev_profile.xcode_archives.explanation.recommendation",
         "Review carefully. Keep the archives you still need for releases, symbols or "
         "rollback workflows."},
    };
}

// Several kinds of loss meet in this profile: caches refill by themselves, runtimes come back
// after a large download, and the apps and data inside a simulated device do not come back. The
// recreation answer is "Partially" to cover all three, and the removal text names device state
// first because it is the part that cannot be fetched again.
DevProfileExplanation xcodeCoreSimulator() {
    return {
        {"dev_profile.xcode_core_simulator.explanation.summary",
         "CoreSimulator runtimes, device state and installed app sandboxes."},
        {"dev_profile.xcode_core_simulator.explanation.what_is_it",
         "CoreSimulator keeps simulator runtimes, device images, app containers and "
         "simulator state."},
        {"dev_profile.xcode_core_simulator.explanation.why_flagged",
         "Simulator data often becomes one of the largest Xcode storage categories."},
        {"dev_profile.xcode_core_simulator.explanation.if_removed",
         "You can lose simulator device state, installed test apps and cached runtimes."},
        {"dev_profile.xcode_core_simulator.explanation.recreated_later",
         "Partially. Devices and caches return over time, but runtimes may require large "
         "downloads again."},
        {"dev_profile.xcode_core_simulator.explanation.recommendation",
         "Review carefully. Best for removing old runtimes or simulator state you no longer "
         "need."},
    };
}

// The data builds up per OS version, so the cost of removal falls on the next connection of a
// device whose version was removed, and versions no longer in use cost nothing. The recommendation
// therefore turns on whether older devices are still being debugged, not on the size of the
// folders.
DevProfileExplanation xcodeDeviceSupport() {
    return {
        {"dev_profile.xcode_device_support.explanation.summary",
         "Device support files for connected iOS versions and symbols."},
        {"dev_profile.xcode_device_support.explanation.what_is_it",
         "Xcode stores device support data so it can debug and symbolicate builds for "
         "connected iOS versions."},
        {"dev_profile.xcode_device_support.explanation.why_flagged",
         "These folders accumulate for every device OS version you connect or debug "
         "against."},
        {"dev_profile.xcode_device_support.explanation.if_removed",
         "Connecting or debugging those OS versions again may trigger a fresh device "
         "support download."},
        {"dev_profile.xcode_device_support.explanation.recreated_later",
         "Yes. When Xcode needs that device support again."},
        {"dev_profile.xcode_device_support.explanation.recommendation",
         "Review if you actively debug older devices; otherwise this is usually "
         "reclaimable."},
    };
}

// The keys spell the name "swiftpm_cache", while the function and the enumerator say swiftPMCache.
// Splitting the C++ name at its capitals would not give this key, so keys are best copied from the
// existing entries and not worked out from the identifier.
DevProfileExplanation swiftPMCache() {
    return {
        {"dev_profile.swiftpm_cache.explanation.summary",
         "Downloaded Swift packages and SwiftPM metadata cache."},
        {"dev_profile.swiftpm_cache.explanation.what_is_it",
         "Swift Package Manager caches fetched packages and package metadata to speed up "
         "dependency resolution."},
        {"dev_profile.swiftpm_cache.explanation.why_flagged",
         "Package versions accumulate across projects, branches and experiments."},
        {"dev_profile.swiftpm_cache.explanation.if_removed",
         "The next package resolve may redownload dependencies and rebuild package state."},
        {"dev_profile.swiftpm_cache.explanation.recreated_later",
         "Yes. Automatically during future package resolves."},
        {"dev_profile.swiftpm_cache.explanation.recommendation",
         "Low-risk cleanup if you can accept a slower first resolve afterward."},
    };
}

// The text speaks of downloads alone. Homebrew keeps installed packages in its Cellar, apart from
// its download cache, so clearing the cache slows later installs and upgrades but leaves installed
// programs working. This is what lets the recommendation ask for no review beforehand.
DevProfileExplanation homebrewCaches() {
    return {
        {"dev_profile.homebrew_caches.explanation.summary",
         "Downloaded Homebrew bottles and package cache."},
        {"dev_profile.homebrew_caches.explanation.what_is_it",
         "Homebrew stores downloaded formulas, bottles and related metadata locally."},
        {"dev_profile.homebrew_caches.explanation.why_flagged",
         "Repeated package installs and upgrades leave old downloads behind."},
        {"dev_profile.homebrew_caches.explanation.if_removed",
         "Future brew installs may need to download bottles again."},
        {"dev_profile.homebrew_caches.explanation.recreated_later",
         "Yes. During future Homebrew installs and upgrades."},
        {"dev_profile.homebrew_caches.explanation.recommendation",
         "Safe cleanup if you do not need to keep package downloads cached locally."},
    };
}

// Indexes are derived from project sources, so nothing the user wrote is lost with them. The cost
// comes back once per project, when it is next opened, which is why the removal text speaks of the
// next launch and the recommendation of one slower reopen.
DevProfileExplanation jetbrainsCaches() {
    return {
        {"dev_profile.jetbrains_caches.explanation.summary",
         "IDE indexes, logs and local caches for JetBrains tools."},
        {"dev_profile.jetbrains_caches.explanation.what_is_it",
         "JetBrains IDEs store indexes, caches and logs to make projects open and search "
         "faster."},
        {"dev_profile.jetbrains_caches.explanation.why_flagged",
         "Those indexes grow per project, branch and plugin set, especially in large "
         "codebases."},
        {"dev_profile.jetbrains_caches.explanation.if_removed",
         "The next IDE launch may need to reindex projects and rebuild caches."},
        {"dev_profile.jetbrains_caches.explanation.recreated_later",
         "Yes. Automatically as IDEs reopen your projects."},
        {"dev_profile.jetbrains_caches.explanation.recommendation",
         "Low-risk cleanup when indexes are bloated and you can accept one slower reopen."},
    };
}

// Supplies two of the six entries; the other four come from the shared JavaScript text and carry
// "javascript_package" keys. Looking for "npm_cache" keys therefore finds a summary and a
// recommendation but no "what_is_it" or "if_removed".
DevProfileExplanation npmCache() {
    // The summary goes first and the recommendation second. Both parameters have the same type, so
    // the compiler does not notice if they are exchanged; the end of each key is the check. The
    // function called here is defined further down, outside the unnamed namespace, and relies on
    // its declaration in the header.
    return javaScriptPackageExplanation(
        {"dev_profile.npm_cache.explanation.summary",
         "Downloaded npm tarballs and npm metadata cache."},
        {"dev_profile.npm_cache.explanation.recommendation",
         "Safe cleanup when you do not mind the next install redownloading packages."});
}

// pnpm links files from its store into projects, by hard links where the file system allows it. A
// project that is already installed this way keeps its files when the store is removed, and the
// price is paid at the next install, which fits the advice given here.
DevProfileExplanation pnpmCache() {
    return javaScriptPackageExplanation(
        {"dev_profile.pnpm_cache.explanation.summary", "pnpm store and downloaded package cache."},
        {"dev_profile.pnpm_cache.explanation.recommendation",
         "Usually safe to remove; pnpm restores packages on demand."});
}

// The summary mentions offline tarballs because Yarn can install from them without a network. Once
// they are gone the next install has to download, which is what the shared removal text already
// says, so no separate entry is written for Yarn.
DevProfileExplanation yarnCache() {
    return javaScriptPackageExplanation(
        {"dev_profile.yarn_cache.explanation.summary", "Yarn package cache and offline tarballs."},
        {"dev_profile.yarn_cache.explanation.recommendation",
         "Safe cleanup if you can accept a slower first install afterward."});
}

// Corepack stores the package managers themselves, not the packages that projects depend on. The
// shared JavaScript text speaks of downloaded packages and would be wrong here, so this builder
// writes all six entries. The cost shows up when a package manager is next run, even if nothing is
// being installed.
DevProfileExplanation nodeCorepackCache() {
    return {
        {"dev_profile.node_corepack_cache.explanation.summary",
         "Corepack-managed package manager downloads and metadata."},
        {"dev_profile.node_corepack_cache.explanation.what_is_it",
         "Corepack keeps cached tool versions for package managers such as pnpm and Yarn."},
        {"dev_profile.node_corepack_cache.explanation.why_flagged",
         "These downloads accumulate over time as tool versions change across projects."},
        {"dev_profile.node_corepack_cache.explanation.if_removed",
         "The next package-manager command may need to fetch the requested toolchain "
         "again."},
        {"dev_profile.node_corepack_cache.explanation.recreated_later",
         "Yes. Automatically when Corepack activates the required version again."},
        {"dev_profile.node_corepack_cache.explanation.recommendation",
         "Low-risk cleanup when disk space matters more than the first startup cost."},
    };
}

// This one also keeps its own text instead of the shared JavaScript one, since the cost is of
// another kind: native modules have to be compiled again, which takes a working compiler and more
// time than a download. Headers are kept per Node version, so the data grows with the versions
// used as well as with the projects.
DevProfileExplanation nodeGypCache() {
    return {
        {"dev_profile.node_gyp_cache.explanation.summary",
         "Downloaded Node headers and native addon build cache."},
        {"dev_profile.node_gyp_cache.explanation.what_is_it",
         "node-gyp stores Node headers and intermediate files needed to compile native npm "
         "modules."},
        {"dev_profile.node_gyp_cache.explanation.why_flagged",
         "These caches accumulate for every Node version and project toolchain you "
         "touched."},
        {"dev_profile.node_gyp_cache.explanation.if_removed",
         "The next native dependency install may rebuild addons and redownload headers."},
        {"dev_profile.node_gyp_cache.explanation.recreated_later",
         "Yes. When native dependencies build again."},
        {"dev_profile.node_gyp_cache.explanation.recommendation",
         "Usually safe if you are not trying to preserve the fastest possible reinstall."},
    };
}

// Packages already installed in a virtual environment live in that environment, so clearing this
// cache affects later installs and not existing ones. Wheels that pip built from source packages
// cost more to replace than downloaded ones, because they must be compiled again; the removal text
// mentions both for that reason.
DevProfileExplanation pythonPipCache() {
    return {
        {"dev_profile.python_pip_cache.explanation.summary",
         "Downloaded Python wheels, source packages and pip cache."},
        {"dev_profile.python_pip_cache.explanation.what_is_it",
         "pip keeps downloaded packages and wheel builds so repeated installs are faster."},
        {"dev_profile.python_pip_cache.explanation.why_flagged",
         "Package caches can grow quickly across many virtual environments and projects."},
        {"dev_profile.python_pip_cache.explanation.if_removed",
         "The next install may download packages again and rebuild wheels."},
        {"dev_profile.python_pip_cache.explanation.recreated_later",
         "Yes. Automatically during future pip installs."},
        {"dev_profile.python_pip_cache.explanation.recommendation",
         "Low-risk cleanup for large multi-project Python machines."},
    };
}

// The state lost here is the record of which tests failed last. A run that asks for last failures
// with no such record runs the whole suite by default, so the first run after a cleanup may be
// longer, but results are not affected. The removal text says outright that source is kept because
// this cache usually sits inside project folders.
DevProfileExplanation pythonPytestCache() {
    return {
        {"dev_profile.python_pytest_cache.explanation.summary",
         "pytest run cache, failure state and test metadata."},
        {"dev_profile.python_pytest_cache.explanation.what_is_it",
         "pytest writes cache data that helps with faster reruns and last-failed "
         "workflows."},
        {"dev_profile.python_pytest_cache.explanation.why_flagged",
         "These caches are disposable and often remain long after a project changes."},
        {"dev_profile.python_pytest_cache.explanation.if_removed",
         "You lose cached test state, but not your project source."},
        {"dev_profile.python_pytest_cache.explanation.recreated_later",
         "Yes. On the next pytest run."},
        {"dev_profile.python_pytest_cache.explanation.recommendation",
         "Safe cleanup when you only care about freeing space."},
    };
}

// Composer copies a project's packages into that project's vendor folder, so installed projects go
// on working without this cache. The cost arises at the next install or update, and the texts name
// those two commands for that reason.
DevProfileExplanation composerCache() {
    return {
        {"dev_profile.composer_cache.explanation.summary",
         "Composer package downloads and dependency metadata cache."},
        {"dev_profile.composer_cache.explanation.what_is_it",
         "Composer stores downloaded PHP packages and repository metadata to speed up "
         "installs."},
        {"dev_profile.composer_cache.explanation.why_flagged",
         "The cache grows across many dependency versions and mirrors."},
        {"dev_profile.composer_cache.explanation.if_removed",
         "The next composer install/update may fetch packages again."},
        {"dev_profile.composer_cache.explanation.recreated_later",
         "Yes. During future Composer operations."},
        {"dev_profile.composer_cache.explanation.recommendation",
         "Safe if you accept slower first dependency resolution after "
         "cleanup."},
    };
}

// Go can rebuild everything here from source without a network, so the cost is processor time. The
// go command also keeps passing test results in its build cache, so tests that would have been
// reported as cached run again after a cleanup.
DevProfileExplanation goBuildCache() {
    return {
        {"dev_profile.go_build_cache.explanation.summary",
         "Compiled Go build artifacts reused between builds."},
        {"dev_profile.go_build_cache.explanation.what_is_it",
         "Go stores compiled package results so repeated builds can skip unchanged work."},
        {"dev_profile.go_build_cache.explanation.why_flagged",
         "The cache keeps growing as you compile more modules and platforms."},
        {"dev_profile.go_build_cache.explanation.if_removed",
         "The next build may take longer because packages compile again."},
        {"dev_profile.go_build_cache.explanation.recreated_later",
         "Yes. Automatically during future Go builds."},
        {"dev_profile.go_build_cache.explanation.recommendation",
         "Low-risk cleanup for reclaiming space on busy developer machines."},
    };
}

// Kept apart from the build cache because the cost differs: these are downloads, so getting them
// back needs a network or a reachable module proxy. That is why the recommendation makes an
// exception for offline use, which the build cache text does not.
DevProfileExplanation goModuleDownloadCache() {
    return {
        {"dev_profile.go_module_download_cache.explanation.summary",
         "Downloaded Go modules and proxy metadata cache."},
        {"dev_profile.go_module_download_cache.explanation.what_is_it",
         "Go keeps a local cache of downloaded modules so dependency resolution is faster."},
        {"dev_profile.go_module_download_cache.explanation.why_flagged",
         "Large dependency graphs quickly turn this cache into a multi-gigabyte store."},
        {"dev_profile.go_module_download_cache.explanation.if_removed",
         "Dependencies may need to download again during the next build or test run."},
        {"dev_profile.go_module_download_cache.explanation.recreated_later",
         "Yes. As soon as Go needs those modules again."},
        {"dev_profile.go_module_download_cache.explanation.recommendation",
         "Safe cleanup unless you specifically need offline module reuse."},
    };
}

// Two costs are combined: dependencies need a network to come back, while transforms and build
// outputs need processor time. Both are paid by the first build after the cleanup, and a build run
// in offline mode fails if a dependency it needs is no longer cached.
DevProfileExplanation gradleCaches() {
    return {
        {"dev_profile.gradle_caches.explanation.summary",
         "Gradle dependency, transform and build cache data."},
        {"dev_profile.gradle_caches.explanation.what_is_it",
         "Gradle keeps downloaded dependencies and processed build outputs between runs."},
        {"dev_profile.gradle_caches.explanation.why_flagged",
         "Android and JVM projects can expand this cache very quickly across branches and "
         "toolchains."},
        {"dev_profile.gradle_caches.explanation.if_removed",
         "The next build may redownload dependencies and rerun expensive transforms."},
        {"dev_profile.gradle_caches.explanation.recreated_later",
         "Yes. During future Gradle builds and syncs."},
        {"dev_profile.gradle_caches.explanation.recommendation",
         "Safe cleanup if disk pressure matters more than the next build speed."},
    };
}

// This covers the downloaded packages, not the SDK components installed from them, so existing
// builds keep working. Compare androidEmulatorArtifacts below, which belongs to the same platform
// but describes data that cannot simply be downloaded again.
DevProfileExplanation androidSdkCache() {
    return {
        {"dev_profile.android_sdk_cache.explanation.summary",
         "Android SDK download cache for packages and updates."},
        {"dev_profile.android_sdk_cache.explanation.what_is_it",
         "Android Studio and sdkmanager cache downloaded SDK components before install."},
        {"dev_profile.android_sdk_cache.explanation.why_flagged",
         "Platform images and tools are large, so repeated updates accumulate quickly."},
        {"dev_profile.android_sdk_cache.explanation.if_removed",
         "Future SDK installs may redownload packages you no longer have cached locally."},
        {"dev_profile.android_sdk_cache.explanation.recreated_later",
         "Yes. When Android tools fetch updates again."},
        {"dev_profile.android_sdk_cache.explanation.recommendation",
         "Low-risk cleanup when you do not need to keep SDK downloads ready offline."},
    };
}

// A virtual device is made of two parts: a system image, which can be downloaded again, and the
// user's own state and snapshots, which exist nowhere else. The answer on recreation is
// "Partially" because a new device starts empty, and the advice is to remove only what is
// knowingly unused.
DevProfileExplanation androidEmulatorArtifacts() {
    return {
        {"dev_profile.android_emulator_artifacts.explanation.summary",
         "Android emulator AVD images, snapshots and runtime state."},
        {"dev_profile.android_emulator_artifacts.explanation.what_is_it",
         "Android Emulator stores virtual device images, snapshots and local device state "
         "here."},
        {"dev_profile.android_emulator_artifacts.explanation.why_flagged",
         "AVD data becomes large quickly when you keep multiple devices, snapshots and "
         "system images."},
        {"dev_profile.android_emulator_artifacts.explanation.if_removed",
         "You may lose emulator snapshots, local app state and possibly full virtual "
         "devices."},
        {"dev_profile.android_emulator_artifacts.explanation.recreated_later",
         "Partially. New devices can be recreated, but deleted snapshots and local state do "
         "not come back automatically."},
        {"dev_profile.android_emulator_artifacts.explanation.recommendation",
         "Review carefully. Best when you intentionally want to remove unused emulators or "
         "stale snapshots."},
    };
}

// The three kinds of data named in the summary depend on each other: unpacked sources can be
// extracted again from the downloaded crates, but the crates and the index need a network. An
// offline build fails when a crate it needs is missing, hence the advice to review for anyone who
// relies on such builds.
DevProfileExplanation rustCargoRegistry() {
    return {
        {"dev_profile.rust_cargo_registry.explanation.summary",
         "Cargo registry index, downloaded crates and unpacked sources."},
        {"dev_profile.rust_cargo_registry.explanation.what_is_it",
         "Cargo keeps registry metadata and crate sources locally so dependency resolution "
         "and builds are faster."},
        {"dev_profile.rust_cargo_registry.explanation.why_flagged",
         "Rust dependencies and versions accumulate heavily across workspaces and targets."},
        {"dev_profile.rust_cargo_registry.explanation.if_removed",
         "The next cargo build may redownload crates and spend longer preparing "
         "dependencies."},
        {"dev_profile.rust_cargo_registry.explanation.recreated_later",
         "Yes. During future Cargo operations."},
        {"dev_profile.rust_cargo_registry.explanation.recommendation",
         "Review if you rely on offline Rust builds; otherwise this is usually "
         "reclaimable."},
    };
}

// Separate from the registry because these dependencies come straight from their repositories. A
// lock file pins a commit, so a new clone brings back the same source as long as the repository is
// still reachable and still has that commit; the registry offers no fallback copy.
DevProfileExplanation rustCargoGit() {
    return {
        {"dev_profile.rust_cargo_git.explanation.summary",
         "Cargo git dependency checkouts and repository clones."},
        {"dev_profile.rust_cargo_git.explanation.what_is_it",
         "Cargo stores local git clones for dependencies declared from git repositories."},
        {"dev_profile.rust_cargo_git.explanation.why_flagged",
         "Git-based dependencies can accumulate large histories and duplicate clones over "
         "time."},
        {"dev_profile.rust_cargo_git.explanation.if_removed",
         "Future Cargo operations may need to clone or fetch those repositories again."},
        {"dev_profile.rust_cargo_git.explanation.recreated_later",
         "Yes. When Cargo needs the git dependencies again."},
        {"dev_profile.rust_cargo_git.explanation.recommendation",
         "Review if you are working offline; otherwise cleanup is usually acceptable."},
    };
}

// The texts cover two things: the spec repositories, which tell CocoaPods which versions exist,
// and the downloaded pods themselves. Both are fetched again from the network, so recreation is a
// plain "Yes" and the reason to review is install speed, not loss of data.
DevProfileExplanation cocoapodsArtifacts() {
    return {
        {"dev_profile.cocoapods_artifacts.explanation.summary",
         "CocoaPods specs cache and downloaded pod artifacts."},
        {"dev_profile.cocoapods_artifacts.explanation.what_is_it",
         "CocoaPods stores spec repos, downloaded pod artifacts and related cache data."},
        {"dev_profile.cocoapods_artifacts.explanation.why_flagged",
         "Pod repos and artifacts accumulate across many projects and dependency updates."},
        {"dev_profile.cocoapods_artifacts.explanation.if_removed",
         "The next pod install may refresh specs and redownload dependencies."},
        {"dev_profile.cocoapods_artifacts.explanation.recreated_later",
         "Yes. During future CocoaPods installs."},
        {"dev_profile.cocoapods_artifacts.explanation.recommendation",
         "Review first if you want to preserve faster pod installs for active projects."},
    };
}

// The "Yes" here carries a condition: a framework returns when its dependency is built again, not
// by itself. Rebuilding frameworks from source can take far longer than fetching packages, which
// is why the advice is to look first at projects that still use the prebuilt ones.
DevProfileExplanation carthageArtifacts() {
    return {
        {"dev_profile.carthage_artifacts.explanation.summary",
         "Built Carthage frameworks and Carthage cache artifacts."},
        {"dev_profile.carthage_artifacts.explanation.what_is_it",
         "Carthage stores built frameworks and cache data so repeated integrations are "
         "faster."},
        {"dev_profile.carthage_artifacts.explanation.why_flagged",
         "Binary artifacts can become large and stale as dependencies evolve."},
        {"dev_profile.carthage_artifacts.explanation.if_removed",
         "The next Carthage build may need to rebuild frameworks from scratch."},
        {"dev_profile.carthage_artifacts.explanation.recreated_later",
         "Yes. If you build those dependencies again."},
        {"dev_profile.carthage_artifacts.explanation.recommendation",
         "Review first when you still rely on those prebuilt artifacts for active projects."},
    };
}

// The keys use "docker_runtime_data" although the function is called dockerData; Colima and Podman
// below follow the same pattern. Images and build cache can be pulled or built again, but a volume
// holds what containers wrote to it, so the recreation answer is "Partially". The recommendation
// names the cleanup modes in plain text, so renaming a mode elsewhere does not change the wording
// here.
DevProfileExplanation dockerData() {
    return {
        {"dev_profile.docker_runtime_data.explanation.summary",
         "Docker runtime state, images, caches and prune targets."},
        {"dev_profile.docker_runtime_data.explanation.what_is_it",
         "This profile represents Docker images, build cache, stopped containers and "
         "volumes managed by Docker runtime."},
        {"dev_profile.docker_runtime_data.explanation.why_flagged",
         "Container images and build cache often become one of the biggest developer "
         "storage categories."},
        {"dev_profile.docker_runtime_data.explanation.if_removed",
         "Depending on the selected mode, Docker may remove unused images, caches, stopped "
         "containers or volumes. Future builds may redownload layers or rebuild cache."},
        {"dev_profile.docker_runtime_data.explanation.recreated_later",
         "Partially. Build cache and images can return over time, but deleted container or "
         "volume data may not come back automatically."},
        {"dev_profile.docker_runtime_data.explanation.recommendation",
         "Start with Conservative. Use Balanced or Aggressive only after dry run and "
         "runtime preflight make the plan obvious."},
    };
}

// Colima runs containers inside a virtual machine, so the machine's disk holds images, containers
// and volumes together, and removing the disk takes them all at once. The advice to stop workloads
// first matters because a running machine is using that disk.
DevProfileExplanation colimaData() {
    return {
        {"dev_profile.colima_runtime_data.explanation.summary",
         "Colima VM disks, runtime state and container storage."},
        {"dev_profile.colima_runtime_data.explanation.what_is_it",
         "Colima stores VM images and container runtime state locally."},
        {"dev_profile.colima_runtime_data.explanation.why_flagged",
         "VM disks and container layers can consume a lot of space over time."},
        {"dev_profile.colima_runtime_data.explanation.if_removed",
         "You may remove VM/container state and need to recreate images or pull layers "
         "again."},
        {"dev_profile.colima_runtime_data.explanation.recreated_later",
         "Partially. New runtime state can be rebuilt, but deleted VM data is not restored "
         "automatically."},
        {"dev_profile.colima_runtime_data.explanation.recommendation",
         "Review carefully and stop Colima workloads first."},
    };
}

// As with Docker, images can be pulled or built again while changes made inside a container are
// lost with it. The recommendation makes checking for active workloads a condition, since a
// container that has stopped may still hold data somebody needs.
DevProfileExplanation podmanData() {
    return {
        {"dev_profile.podman_runtime_data.explanation.summary",
         "Podman container storage, images and runtime state."},
        {"dev_profile.podman_runtime_data.explanation.what_is_it",
         "Podman keeps images, layers, containers and runtime metadata in this storage "
         "area."},
        {"dev_profile.podman_runtime_data.explanation.why_flagged",
         "Container storage can grow very large across builds, pulls and stopped "
         "workloads."},
        {"dev_profile.podman_runtime_data.explanation.if_removed",
         "You may remove unused images and runtime state, and future runs may need to pull "
         "or rebuild again."},
        {"dev_profile.podman_runtime_data.explanation.recreated_later",
         "Partially. Some cache returns during normal use, but deleted runtime state is not "
         "restored automatically."},
        {"dev_profile.podman_runtime_data.explanation.recommendation",
         "Use guided cleanup only after you verify no active Podman workloads depend on "
         "the current state."},
    };
}

} // namespace

// Holds the four middle entries that are the same for npm, pnpm and Yarn, so one set of
// translations serves all three. Editing a text here changes all three profiles; wording meant for
// one of them has to go into its own summary or recommendation. This sits outside the unnamed
// namespace, so code elsewhere can call it too.
DevProfileExplanation javaScriptPackageExplanation(DevProfileLocalizedCopy summary,
                                                   DevProfileLocalizedCopy recommendation) {
    // The parameters are taken by value and moved into the result, so their strings are not copied
    // a second time. The summary has to be the first entry and the recommendation the last for the
    // result to line up with the builders above.
    return {
        std::move(summary),
        {"dev_profile.javascript_package.explanation.what_is_it",
         "This profile stores downloaded JavaScript packages and package-manager metadata."},
        {"dev_profile.javascript_package.explanation.why_flagged",
         "Dependency versions pile up quickly across projects, lockfiles and toolchain "
         "changes."},
        {"dev_profile.javascript_package.explanation.if_removed",
         "The next install may download packages again before builds can continue."},
        {"dev_profile.javascript_package.explanation.recreated_later",
         "Yes. Automatically during future package installs."},
        std::move(recommendation),
    };
}

// The one lookup from id to text. It builds just the explanation asked for, and the caller owns
// the returned value, so changing it does not affect later calls.
DevProfileExplanation explanation(DevProfileID id) {
    // There is no default case on purpose of the check it allows: a compiler that warns about
    // unhandled enumerators can then point out a new id that has no text. Adding a profile takes a
    // builder above and a case here.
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
    // The three ids from here on share the text of javaScriptPackageExplanation; the two Node ids
    // after them do not.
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
    // The enumerators of the three container profiles end in "Data", while their localisation keys
    // end in "runtime_data".
    case DevProfileID::dockerData:
        return dockerData();
    case DevProfileID::colimaData:
        return colimaData();
    case DevProfileID::podmanData:
        return podmanData();
    }
    // Reached when the value matches no case, for instance a number cast to the enum. The caller
    // still gets a complete explanation, but it is the Derived Data one, so an id left out of the
    // switch shows up as wrong text and not as an error.
    return xcodeDerivedData();
}

} // namespace kelvane
