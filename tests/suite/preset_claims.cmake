# What each configure preset of CMakePresets.json is, as its displayName
# says it: read by tests/suite/CMakeLists.txt, whose suite.claims checks the
# build against its row, and by presets.cmake (suite.presets), which checks
# that every preset has a row and that each row says what the preset's name
# says. Every claim is stated: ON or OFF, a compiler and a system as CMake
# names them, a build type. `werror` is the base preset's warnings as errors.
# preset               compiler system  type       hardened sanitized werror
set(preset_claims
    default              GNU      Linux    Debug      OFF      OFF       ON
    release              GNU      Linux    Release    ON       OFF       ON
    asan                 GNU      Linux    Debug      OFF      ON        ON
    clang                Clang    Linux    Debug      OFF      OFF       ON
    minsizerel           GNU      Linux    MinSizeRel OFF      OFF       ON
    clang-minsizerel     Clang    Linux    MinSizeRel OFF      OFF       ON
    windows-x86          GNU      Windows  Debug      OFF      OFF       ON
    windows-x86-release  GNU      Windows  Release    OFF      OFF       ON
    clang-cl-check       Clang    Windows  Debug      OFF      OFF       ON
    msvc-x86             MSVC     Windows  Debug      OFF      OFF       ON)
set(preset_claim_names compiler system type hardened sanitized werror)
# Every preset of the table has a workflow preset of its name, which
# configures, builds and tests it and which CI runs as a job, but these.
set(presets_without_workflow
    clang-cl-check # configure only
    msvc-x86) # for a Windows host
