# The two commands of the README. Everything else is plain CMake presets.
.PHONY: run test setup build build-asan fuzz content clean

ARGS ?=
# Seconds each fuzz target runs: `make fuzz` for a person, a short while in `make test`.
FUZZ_SECONDS ?= 60
CI_FUZZ_SECONDS ?= 15

setup:
	@scripts/setup

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default

build-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

run: build
	./build/src/app/lexiweave $(ARGS)

test: build build-asan
	ctest --preset default
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --preset asan
	scripts/fuzz $(CI_FUZZ_SECONDS)

fuzz: setup
	scripts/fuzz $(FUZZ_SECONDS)

# Regenerates the shipped levels and dictionary (needs the word-list packages).
content:
	@scripts/setup --content
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target levelgen
	./build/tools/levelgen/levelgen --out resources

clean:
	rm -rf build build-asan build-fuzz
