# Newcomer commands: `make play` (build and start the game in a window),
# `make test` (build everything and run every test), `make bench` (build and
# run the benchmarks), `make web` (the browser build) and `make serve` (serve
# it). Each installs missing packages. `make fuzz` runs every fuzz target for
# FUZZ_SECONDS each (clang with libFuzzer, in build-fuzz/).
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= level_text settings_text settings_open catalogue color_names replay_actions png game
# More cmake flags for the fuzz build (CI's smoke run trims its debug information).
FUZZ_CMAKE_FLAGS ?=
# The browser build, its site in $(WEB_BUILD)/site. It takes the warnings-as-
# errors switch from CMAKE_FLAGS; the rest of those are for the desktop.
WEB_BUILD ?= build-web
WEB_CMAKE_FLAGS ?= $(filter -DTINTROVE_WERROR=%,$(CMAKE_FLAGS))
# `make test` runs the browser tests too unless WEB_TESTS=0.
WEB_TESTS ?= 1
HOST ?= 127.0.0.1
PORT ?= 8080
# Debian's emscripten finds its node modules here.
export NODE_PATH ?= /usr/share/nodejs

.PHONY: all deps configure build play test bench bench-start bench-web soak soak-store soak-board fuzz format tidy clean web serve web-test

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/tintrove

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
ifneq ($(WEB_TESTS),0)
	@if command -v emcc >/dev/null 2>&1; then $(MAKE) --no-print-directory web-test; \
	else echo "browser tests skipped: emscripten is not installed (make deps installs it)"; fi
endif

# Long runs of what `make test` checks briefly.
soak: soak-board soak-store

# The board monkey for a million input events (the suite plays tens of thousands).
soak-board: build
	TINTROVE_MONKEY_EVENTS=1000000 $(BUILD)/tests/play_tests --gtest_filter='BoardMonkeyTest.*'

bench: BUILD = build-bench
bench: CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=Release
bench: build
	$(BUILD)/tintrove_bench --benchmark_min_time=0.2

# The window's and a screenshot's start to their first frame, whole runs timed
# beside each other (bench/README.md); under xvfb-run when there is no display.
bench-start: BUILD = build-bench
bench-start: CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=Release
bench-start: build
	bench/start-times.sh $(BUILD)/tintrove

# Twenty thousand processes killed at random moments of their settings saves.
soak-store: build
	TINTROVE_KILL_ROUNDS=20000 $(BUILD)/tests/platform_tests --gtest_filter='SettingsKillLoopTest.*'

web: deps
	emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(WEB_CMAKE_FLAGS)
	cmake --build $(WEB_BUILD) -j $(JOBS)

serve: web
	node scripts/serve-site.mjs $(WEB_BUILD)/site --host $(HOST) --port $(PORT)

# The browser tests drive Debian's chromium with playwright-core, pinned in
# tests/web/package-lock.json.
tests/web/node_modules/.installed: tests/web/package.json tests/web/package-lock.json
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	touch $@

web-test: web tests/web/node_modules/.installed
	TINTROVE_SITE=$(abspath $(WEB_BUILD))/site node --test --test-concurrency=2 tests/web/

# The browser build's figures (bench/README.md): transfer size, cold first
# frame, busy-board frames; it solves the busy level with the desktop build.
bench-web: web build tests/web/node_modules/.installed
	TINTROVE_SITE=$(abspath $(WEB_BUILD))/site node bench/web/web-bench.mjs

# New inputs go to build-fuzz/corpus/NAME (the committed seeds in fuzz/corpus
# are only read); a crash is written to build-fuzz/crashes/ and stops the run.
fuzz: deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DTINTROVE_FUZZ=ON \
		-DTINTROVE_BUILD_TESTS=OFF -DTINTROVE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		$(FUZZ_CMAKE_FLAGS)
	cmake --build build-fuzz --target fuzz_all -j $(JOBS)
	@mkdir -p build-fuzz/crashes
	@for target in $(FUZZ_TARGETS); do \
		mkdir -p build-fuzz/corpus/$$target; \
		echo "== fuzz $$target for $(FUZZ_SECONDS) s"; \
		TINTROVE_DATA=$(CURDIR)/data build-fuzz/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) \
			-print_final_stats=1 -artifact_prefix=build-fuzz/crashes/$$target- \
			build-fuzz/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

tidy: configure
	git ls-files 'src/*.cpp' | xargs clang-tidy -p $(BUILD) --quiet

clean:
	rm -rf build build-*
