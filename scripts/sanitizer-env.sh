# Sourced by the scripts that run the sanitizer build (scripts/sanitize.sh, scripts/soak.sh):
# any AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer report ends the program
# with a failure; the leak suppressions cover the system libraries' own (found from this
# file's place, whatever the caller's working folder).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/lsan.supp
export LSAN_OPTIONS=suppressions=$suppressions:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
