# Newcomer commands: `make play` (build and start the game in a window),
# `make test` (build everything and run every test) and `make bench` (build and
# run the benchmarks). Each installs missing packages.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build play test bench soak soak-store format tidy clean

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

bench: BUILD = build-bench
bench: CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=Release
bench: build
	$(BUILD)/tintrove_bench --benchmark_min_time=0.2

# Long runs of what `make test` checks briefly.
soak: soak-store

# Twenty thousand processes killed at random moments of their settings saves.
soak-store: build
	TINTROVE_KILL_ROUNDS=20000 $(BUILD)/tests/platform_tests --gtest_filter='SettingsKillLoopTest.*'

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

tidy: configure
	git ls-files 'src/*.cpp' | xargs clang-tidy -p $(BUILD) --quiet

clean:
	rm -rf build build-*
