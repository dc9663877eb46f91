// Platform layer start-up.
