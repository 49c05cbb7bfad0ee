# The two commands of the README. Both install what is missing, configure and build.
BUILD_DIR ?= build
BUILD_TYPE ?= Debug
JOBS ?= $(shell nproc)
# Extra configure options, e.g. CMAKE_ARGS=-DCMAKE_CXX_FLAGS_DEBUG=-g1 (what CI uses).
CMAKE_ARGS ?=

.PHONY: deps configure build run test bench clean

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd $(BUILD_DIR) && ./quibrpg

test: build
	bash scripts/run-tests $(BUILD_DIR) $(JOBS)

bench: configure
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIB_BUILD_TESTS=OFF
	cmake --build build-release -j $(JOBS) --target quib_bench battle_sim
	bash bench/run build-release
	./build-release/bench/battle_sim

clean:
	rm -rf $(BUILD_DIR) build-release
