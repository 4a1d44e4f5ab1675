# Flags every target of ours shares. Contraction is off so that headless runs give the
# same floating-point results whatever the compiler decides to fuse.
add_library(tavimo_flags INTERFACE)
target_compile_options(tavimo_flags INTERFACE -Wall -Wextra -Wpedantic -ffp-contract=off)
if(TAVIMO_WERROR)
  target_compile_options(tavimo_flags INTERFACE -Werror)
endif()
if(TAVIMO_FUZZ)
  # Coverage for libFuzzer in every library of ours; the targets link the fuzzer itself.
  target_compile_options(tavimo_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(TAVIMO_SANITIZE)
  target_compile_options(tavimo_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
  target_link_options(tavimo_flags INTERFACE -fsanitize=address,undefined)
endif()
if(EMSCRIPTEN)
  # The game catches its own errors (a damaged level or preference file); without this the
  # browser build would abort at the first throw. Native WebAssembly exceptions cost little.
  target_compile_options(tavimo_flags INTERFACE -fwasm-exceptions)
  target_link_options(tavimo_flags INTERFACE -fwasm-exceptions)
  target_include_directories(tavimo_flags SYSTEM BEFORE INTERFACE ${PROJECT_SOURCE_DIR}/web/compat)
  target_compile_options(tavimo_flags INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
