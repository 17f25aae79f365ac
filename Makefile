# The README's commands for people who have make: `make run` is ./run, `make test` is ./test,
# `make install PREFIX=...` is ./install, `make package` is ./package. Everything else is plain
# CMake presets.
.PHONY: run test install package setup build build-clang build-asan fuzz content definitions sounds art clean

ARGS ?=
PREFIX ?= $(HOME)/.local
# Seconds each fuzz target runs: `make fuzz` for a person, a short while in ./test.
FUZZ_SECONDS ?= 60

setup:
	@scripts/setup

build:
	@scripts/setup --test
	@cmake --preset default -DBUILD_TESTING=ON >/dev/null
	@cmake --build --preset default

build-clang:
	@scripts/setup --test
	@cmake --preset clang -DBUILD_TESTING=ON >/dev/null
	@cmake --build --preset clang

build-asan:
	@scripts/setup --test
	@cmake --preset asan -DBUILD_TESTING=ON >/dev/null
	@cmake --build --preset asan

run:
	./run $(ARGS)

test:
	./test

install:
	./install $(PREFIX)

package:
	./package

fuzz:
	@scripts/setup --test
	scripts/fuzz $(FUZZ_SECONDS)

# Regenerates the shipped levels, dictionary and ranked target list (needs the word-list packages);
# prints the per-pack difficulty table and draws the difficulty plot into build/difficulty.png.
content:
	@scripts/setup --content
	@scripts/configure
	@cmake --build --preset default --target levelgen
	./build/tools/levelgen/levelgen --out resources --plot build/difficulty.png

# Regenerates the shipped word definitions and their licence notice (needs wordnet-base).
definitions:
	@scripts/setup --definitions
	@scripts/configure
	@cmake --build --preset default --target defgen
	./build/tools/defgen/defgen --resources resources

# Regenerates the shipped sounds and music, then measures them (needs the synthesiser packages).
sounds:
	@scripts/setup --sounds
	tools/soundgen/render.sh
	tools/soundgen/soundstats.sh
# Redraws the category backgrounds, the main background and the app icons from content.json.
art: setup
	@scripts/configure
	@cmake --build --preset default --target artgen_cmd
	./build/tools/artgen/artgen --content resources --out resources

clean:
	rm -rf build build-clang build-asan build-fuzz lexiweave_*.deb
