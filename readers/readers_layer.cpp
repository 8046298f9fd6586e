// The readers layer.
