# The two commands of the README. Everything else is plain CMake presets.
.PHONY: run test setup build build-asan content art clean

ARGS ?=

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

# Regenerates the shipped levels and dictionary (needs the word-list packages).
content:
	@scripts/setup --content
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target levelgen
	./build/tools/levelgen/levelgen --out resources

# Redraws the category backgrounds, the main background and the app icons from content.json.
art: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target artgen_cmd
	./build/tools/artgen/artgen --content resources --out resources

clean:
	rm -rf build build-asan
