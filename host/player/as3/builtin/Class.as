package { public dynamic class Class { } }
