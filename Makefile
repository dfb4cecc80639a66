# Newcomer commands: `make play` (build and start the game in a window),
# `make test` (build everything and run every test) and `make bench` (build and
# run the benchmarks). Each installs missing packages.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build play test soak soak-board bench format tidy clean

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

# Long runs that do not fit `make test`.
soak: soak-board

# The board monkey for a million input events (the suite plays tens of thousands).
soak-board: build
	TINTROVE_MONKEY_EVENTS=1000000 $(BUILD)/tests/play_tests --gtest_filter='BoardMonkeyTest.*'

bench: BUILD = build-bench
bench: CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=Release
bench: build
	$(BUILD)/tintrove_bench --benchmark_min_time=0.2

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

tidy: configure
	git ls-files 'src/*.cpp' | xargs clang-tidy -p $(BUILD) --quiet

clean:
	rm -rf build build-*
